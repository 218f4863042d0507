#pragma once
// How many times this process has asked the kernel to flush a file to the disk (fsync and
// fdatasync, from our code or from SQLite's): the waits a save costs, counted for tests.

namespace testing_support {

int SyncCount();

}  // namespace testing_support
