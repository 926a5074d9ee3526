#pragma once
// What the lobby tells the player in its window: why the client ended, from
// its exit code, and why an account name cannot be used to log in. Plain
// functions of their input, so the words are checked without a window.

#include <QString>

namespace kesto::lobby {

// The exit code of a client that crashed instead of ending by itself.
inline constexpr int kClientCrashed = -1;

// Why the client ended, in a few words for the player; a code the client does
// not document gets a general sentence that names it.
QString ClientExitWords(int exitCode);

// Empty when `account` fits the login message; otherwise why it does not.
QString AccountNameProblem(const QString& account);

} // namespace kesto::lobby
