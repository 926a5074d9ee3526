// kesto-rules: the card rules from the command line.
//
//   kesto-rules --batch          one request per line on standard input, one
//                                answer line each on standard output, in order
//   kesto-rules <request...>     answers the one request given as arguments
//   kesto-rules --rules-page     writes the rules page (docs/rules.md) to
//                                standard output
//
// The requests and answers are described in batch.h.

#include "core/rules/rules_guide.h"
#include "tools/kesto-rules/batch.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--batch") {
        std::string line;
        while (std::getline(std::cin, line)) {
            // Flushed per line: callers talk to us through a pipe, request by request.
            std::cout << kesto::tools::AnswerRequest(line) << std::endl;
        }
        return 0;
    }
    if (argc == 2 && std::string(argv[1]) == "--rules-page") {
        std::cout << kesto::rules::RulesGuideMarkdown();
        return 0;
    }
    if (argc < 2 || std::string(argv[1]).rfind("--", 0) == 0) {
        std::cerr << "usage: kesto-rules --batch\n"
                     "       kesto-rules --rules-page\n"
                     "       kesto-rules classify|beats|hints|play|groups|rank <arguments>\n";
        return 2;
    }
    std::string request;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) {
            request += ' ';
        }
        request += argv[i];
    }
    const std::string answer = kesto::tools::AnswerRequest(request);
    std::cout << answer << std::endl;
    return answer.rfind("error:", 0) == 0 ? 1 : 0;
}
