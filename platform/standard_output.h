// The end of standard output.
//
// What ORV prints is its result: a run whose standard output could not be
// written (a full disk, a closed pipe, a file system that fails the close)
// has not done what it was asked, whatever else went well. Failed writes
// leave only the stream's error flag; the first reason the system gave is
// kept here.
#pragma once

namespace orv {

// Flushes standard output, keeping the system's reason when that fails.
void FlushStandardOutput();

// Flushes standard output: -1 when all it was given so far reached the
// system, else the reason of the first failure as errno (0 when the system
// gave none). The stream stays open.
int StandardOutputFailure();

// Flushes and closes standard output: -1 when all it was given reached the
// system, else the reason of the first failure as errno (0 when the
// system gave none). Nothing may be written to it afterwards.
int CloseStandardOutput();

// True once CloseStandardOutput has run.
bool StandardOutputClosed();

}  // namespace orv
