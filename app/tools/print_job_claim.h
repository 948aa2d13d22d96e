#pragma once
// A print dialog's hold on its job folder. While the claim lives, a lock
// file beside the folder ("print_jobs/<id>.lock") tells another client of
// the same user, which shares the cache folder, that the folder is in use;
// when the claim goes, however its dialog ended, the folder goes with it.
// What a client that was killed or crashed left behind no running client
// claims, and the next start removes it.

#include "tools/print_job_folder.h"

#include <memory>

class QLockFile;

class PrintJobClaim {
public:
    // Takes the lock at once; a null folder is neither locked nor removed.
    explicit PrintJobClaim(PrintJobFolder folder);
    PrintJobClaim(const PrintJobClaim&) = delete;
    PrintJobClaim& operator=(const PrintJobClaim&) = delete;
    // Removes the folder, then releases the lock, so that no other client
    // finds the folder unclaimed while it is still in use.
    ~PrintJobClaim();

    const PrintJobFolder& folder() const { return _folder; }
    // Whether the lock is held: false without a cache folder that can be
    // written to.
    bool held() const;

    // Removes every job folder of the cache folder that no running client
    // claims, with its lock file; a folder claimed by a dialog open in
    // another client stays. For the client's start.
    static void removeUnclaimed();

private:
    PrintJobFolder _folder;
    std::unique_ptr<QLockFile> _lock;
};
