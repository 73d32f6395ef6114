# The warnings every build of our sources uses, the fuzz build's included.
set(LUMETRA_WARNINGS -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wold-style-cast)
