// Runs the built kesto-rules program in batch mode: one answer line per
// request, in order, malformed lines answered with an error and skipped.

#include <array>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<std::string> RunBatch(const std::string& input) {
    const std::string inputPath = testing::TempDir() + "kesto_rules_batch_input.txt";
    {
        // The inner block closes the stream, so the file is flushed before the program reads it.
        std::ofstream out(inputPath, std::ios::binary);
        out << input;
    }
    // Both paths are single-quoted for the shell, and the input reaches the program on standard
    // input.
    const std::string command =
        std::string("'") + KESTO_RULES_PROGRAM + "' --batch < '" + inputPath + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return {};
    }
    std::string output;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        output.append(buffer.data(), n);
    }
    // The exit status must be 0 even though some lines are answered with errors.
    EXPECT_EQ(pclose(pipe), 0);
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Output is split at each newline and the line ends are dropped. Text after the last newline
    // is kept out of the lines and caught by the check below.
    for (std::size_t i = 0; i < output.size(); ++i) {
        if (output[i] == '\n') {
            lines.push_back(output.substr(start, i - start));
            start = i + 1;
        }
    }
    EXPECT_EQ(start, output.size()) << "the last answer has no line end";
    return lines;
}

TEST(KestoRulesBatch, AnswersEveryLineInOrder) {
    // Nine requests must give nine answers in the same order. The unknown request and the bad card
    // each get one error line, and the last request ends in a carriage return plus newline yet is
    // answered like the rest.
    const auto lines = RunBatch("classify 0 6d 7d 9sw\n"
                                "bogus request\n"
                                "beats 1 3 1 15\n"
                                "hints 2 5,5 9 5d 5c 8d 8c 8h 3d 3c\n"
                                "play 0 0 2 5d#10 7c#11 9hw#30\n"
                                "play 1 0 2 5d#10 7c#11 9hw#30\n"
                                "classify 0 8d 11x\n"
                                "groups 1 6d#1 9dw#2 6c#3 9sw#4\n"
                                "rank 0 5d#1 3c#2 17d#3\r\n");
    const std::vector<std::string> expected{
        "4 2 | 3:5,6,7 | 3:6,7,8",
        "error: unknown request 'bogus'",
        "1",
        "3 | 2:2:8,8 | 2:2:3,3 | 9:3:8,8,8",
        "00000007000002000000000000000002010303000a1e0b00000000000000000000000000000000006409011e"
        "0000000000000000000000000000000000000000",
        "-",
        "error: bad card '11x'",
        "9sw#4 9dw#2 6c#3 6d#1",
        "17d#3 3c#2 5d#1",
    };
    EXPECT_EQ(lines, expected);
}

} // namespace
