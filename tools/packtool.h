// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// lumetra-pack: makes course packages and shows what the program will read from them.
class PackTool
{
public:
    static constexpr int kSuccess = 0;
    static constexpr int kFailure = 1;
    static constexpr int kUsageError = 2;

    // Results go to out, errors and usage to err.
    PackTool(std::FILE* out, std::FILE* err);

    // Runs one command line (without the program name) and returns the exit status; every error
    // ends here as one line on err.
    int Run(const std::vector<std::string>& args);

private:
    int Dispatch(const std::vector<std::string>& argv);
    int Build(const std::vector<std::string>& args);
    int Tree(const std::vector<std::string>& args);
    int Movies(const std::vector<std::string>& args);
    int Extract(const std::vector<std::string>& args);

    std::FILE* m_out;
    std::FILE* m_err;
};
