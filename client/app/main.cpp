// kesto: the table client, started by a lobby with one launch argument.

#include "client/app/client.h"
#include "client/app/guarded_application.h"
#include "client/app/message_box.h"
#include "client/app/process_exit_service.h"
#include "client/app/single_instance.h"
#include "client/net/signals/termination_signals.h"
#include "client/view/table/table_view.h"

int main(int argc, char** argv) {
    kesto::app::GuardedApplication app(argc, argv);
    kesto::app::ProcessExitService exits;

    kesto::app::SingleInstance instance;
    if (!instance.Acquire()) {
        kesto::app::ShowMessageBox(nullptr, QStringLiteral("警告"),
                                   QStringLiteral("Kesto已经运行！"));
        exits.Terminate(kesto::session::ExitCode::SecondInstance);
    }

    // One argument of fifteen "$"-terminated fields; anything else counts
    // as no argument at all.
    const std::string argument = argc >= 2 ? std::string(argv[1]) : std::string();

    kesto::app::ClientEnvironment environment;
    environment.exits = &exits;
    kesto::app::Client client(environment);
    exits.AddCleanup([&client] { client.StopWindowProcedure(); });
    app.SetFailureHandler([&client] { client.EndAfterFailure(); });
    client.Start(argument);
    // A lobby that stops its client, or a closed terminal, closes the window
    // as the user would: the client ends through its exit path with code 0.
    kesto::net::TerminationSignals termination([&client](int) { client.View().window.close(); });
    return app.exec();
}
