#pragma once

namespace sky {

// Start-up time as the player feels it: from the start of main to the end of the first frame.
// The first frame's end writes one log line ("start-up: first frame of scene 2 after 0.031 s"),
// which the start-up benchmark reads from the log file.
void MarkProcessStart();
void NoteFrameDone(int scene);

}  // namespace sky
