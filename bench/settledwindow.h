// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#pragma once

#include <functional>

class TForm1;

// Runs the event loop until the condition holds or ten seconds have passed.
bool WaitFor(const std::function<bool()>& condition);

// Shows the window and returns once it is settled, as the learner meets it: its three web pages
// have failed to load (nothing answers at their address here) and their engine has gone quiet,
// so what is measured next does not share the processor with the engine starting up.
void ShowSettled(TForm1& form);
