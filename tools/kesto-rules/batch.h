#pragma once
// One request line of `kesto-rules --batch` in, one answer line out. The
// formats are fixed, other tools parse them:
//
//   classify <tableType> <card>...                   -> <result> <readingCount>[ |
//   <type>:<ranks>]... beats <type> <ranks> <tableType> <tableRanks>    -> 1 | 0 hints <tableType>
//   <tableRanks> <wildRank> <card>...
//                                                    -> <hintCount>[ | <type>:<count>:<ranks>]...
//   play <k> <tableType> <seatMask> <card>...        -> bytes 0..63 of the play message of
//                                                       reading k as 128 hex digits, or -
//   groups <0|1> <card>...  /  rank <0|1> <card>...  -> the arranged cards, <rank><suit>[w]#<id>
//
// Cards are <rank><suit>[w][#id]; rank lists are comma-separated codes or "-".
// A malformed line answers "error: <what>".

#include <string>
#include <string_view>

namespace kesto::tools {

std::string AnswerRequest(std::string_view line);

} // namespace kesto::tools
