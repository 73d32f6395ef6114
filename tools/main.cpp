// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#include "packtool.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    PackTool tool(stdout, stderr);
    // Drops argv[0], the program name; the command and its arguments follow.
    return tool.Run(std::vector<std::string>(argv + 1, argv + argc));
}
