#pragma once
// What an interrupted swap of the program files leaves in the program
// folder: the old files' copies ("Zorv_", "changelog.txt_"). Zorv and the
// updater both tidy them at their start, by the same rule.

#include <QString>

// For the program file and the change log of pasta: a "_" copy beside a
// whole file (a regular, non-empty file) is deleted; beside a missing or
// empty one it is put back in its place. Nothing else is touched. Returns
// the copies it removed or put back.
int ArrumaCopiasTroca(const QString &pasta);

// At Zorv's start: the same, unless this folder's updater runs now (its
// swap may be under way and needs its copies).
int RemoveSobrasTroca(const QString &pasta);
