// The shipped phrase and pack lists as the client reads them, and a voice for
// every phrase in every voice slot and gender of every listed pack, where the
// client looks for it from its program folder.
#include "client/settings/class_ini_file.h"
#include "client/sound/dialect_choice.h"
#include "client/sound/sound_folders.h"
#include "core/protocol/messages/chat_message.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>

#ifdef KESTO_PROGRAM_FOLDER

namespace kesto::sound {
namespace {

namespace fs = std::filesystem;

TEST(ShippedPhrases, EveryPhraseOfEveryPackHasItsVoices) {
    const fs::path program = KESTO_PROGRAM_FOLDER;
    const settings::classIniFile chat(program / "chat.ini");
    const settings::classIniFile dialects(program / "dialect.ini");
    const SoundFolders folders = SoundFoldersFor(KESTO_PROGRAM_FOLDER);

    // The standard dialect is listed, and chosen by default.
    const int packs = SettingsNumber(dialects.GetIniKey("dialect2", "num")).value_or(0);
    ASSERT_GE(packs, 2);
    EXPECT_EQ(dialects.GetIniKey("dialect2", dialects.GetIniKey("default", "num")), "10");
    EXPECT_EQ(dialects.GetIniKey("dialect1", "1"), "普通话") << "read as the client reads it";

    int checked = 0;
    std::set<std::string> firstVoices; // each pack's man saying phrase 1 of list 1
    for (int pack = 1; pack <= packs; ++pack) {
        const auto id = SettingsNumber(dialects.GetIniKey("dialect2", std::to_string(pack)));
        ASSERT_TRUE(id.has_value()) << pack;
        const std::string folder =
            DialectPackFolder(folders.effects, folders.dialectRoot,
                              *protocol::DialectIdText(static_cast<std::uint32_t>(*id)));
        ASSERT_FALSE(folder.empty());
        std::ifstream first(folder + PhraseVoiceFile(1, 1, 1, 1), std::ios::binary);
        firstVoices.insert(std::string(std::istreambuf_iterator<char>(first), {}));
        for (int list = 1; list <= kPhraseLists; ++list) {
            const std::string section = "Phrase" + std::to_string(list);
            const int phrases = SettingsNumber(chat.GetIniKey(section, "num")).value_or(0);
            ASSERT_GE(phrases, 8) << section;
            for (int n = 1; n <= phrases; ++n) {
                ASSERT_FALSE(chat.GetIniKey(section, std::to_string(n)).empty()) << section << n;
                for (int slot = 1; slot <= kPhraseVoiceSlots; ++slot) {
                    for (int gender = 0; gender <= 1; ++gender) {
                        const fs::path voice = folder + PhraseVoiceFile(slot, gender, list, n);
                        std::error_code error;
                        EXPECT_GT(fs::file_size(voice, error), 1000u) << voice;
                        ++checked;
                    }
                }
            }
        }
    }
    EXPECT_GE(checked, 2 * 2 * 8 * kPhraseVoiceSlots * 2);
    EXPECT_EQ(firstVoices.size(), static_cast<std::size_t>(packs)) << "every pack its own voice";
}

} // namespace
} // namespace kesto::sound

#endif
