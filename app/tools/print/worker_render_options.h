#pragma once
// How a print job is rendered in worker processes (parallel_page_render.h).

#include <QString>
#include <chrono>

struct WorkerRenderOptions {
    QString program;  // empty: the render worker beside the client library
    double dpi = 300;
    int pngCompression = 1;  // zlib level: these files only travel to the host
    std::chrono::milliseconds pageTimeLimit{60000};  // opening the file counts as a page
    int maxWorkers = 0;       // 0: one per core this process may run on
    // The document's pages when the caller knows them (the preview has the
    // document open): the workers then all start at once.
    int pageCount = 0;
    qint64 memoryBudget = 0;  // bytes for all workers together; 0: see defaultWorkerMemoryBudget
};
