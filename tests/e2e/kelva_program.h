// What every end-to-end test of kelva itself needs: a private copy of the program and its
// help file as the build lays them out, the first start's boxes answered, rows of the screen,
// files read and written whole, and list files as Kelva writes them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tmux_session.h"

namespace e2e {

// Copies kelva into the session's own bin folder and returns the copy's path.
std::filesystem::path PrivateKelvaCopy(const TmuxSession& session, std::string_view kelvaPath);

// Answers the "NAME not found." boxes of a first start, one at a time; the next box may say
// the same of another file, so each is told apart by its whole message.
testing::AssertionResult DismissNotFoundBoxes(TmuxSession& session);

// Row y of a captured screen, without its line end.
std::string ScreenRow(const std::string& screen, int y);

// A file's bytes; empty when it cannot be read.
std::string ReadBytes(const std::filesystem::path& path);
// Writes a file whole, making its folders first.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

// A list file as Kelva writes it: the signature, the list object, its configurations each with
// the texts "REM A" and "FILES=1", the current one's position.
std::string ListFile(const std::vector<std::string>& names, int current);

}  // namespace e2e
