// SPDX-License-Identifier: GPL-3.0-or-later
#include "backingstorepages.h"

#include <QBackingStore>
#include <QImage>
#include <QWidget>

#if defined(Q_OS_LINUX)
#include <algorithm>
#include <cstdint>
#include <system_error>
#include <thread>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

// Linux 5.14's advice to put a range's pages in place for writing, for
// headers older than it; an older kernel refuses it, and the first paint
// then takes the pages as it always did.
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif
#endif

namespace tamzelo {

#if defined(Q_OS_LINUX)
namespace {

void populate(std::uintptr_t start, std::size_t length)
{
    madvise(reinterpret_cast<void *>(start), length, MADV_POPULATE_WRITE);
}

} // namespace
#endif

void prepareBackingStorePages(QWidget &window)
{
#if defined(Q_OS_LINUX)
    QBackingStore *store = window.backingStore();
    if (!store || window.size().isEmpty())
        return;
    if (store->size() != window.size())
        store->resize(window.size());
    const QPaintDevice *device = store->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return;
    const auto *image = static_cast<const QImage *>(device);
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(image->constBits());
    const std::uintptr_t start = first / page * page;
    const auto length = static_cast<std::size_t>(first - start + image->sizeInBytes());
    // The kernel hands pages out to several threads at once about as fast
    // as to one each: four share the work of a large window, and a small
    // one is not worth a thread.
    constexpr std::size_t perThread = 4u << 20;
    const auto parts = static_cast<std::size_t>(std::clamp<std::size_t>(
        std::min<std::size_t>(length / perThread, std::thread::hardware_concurrency()), 1, 4));
    const std::size_t part = (length / parts + page - 1) / page * page;
    std::vector<std::thread> helpers;
    for (std::size_t i = 1; i < parts && i * part < length; ++i) {
        const std::size_t size = std::min(part, length - i * part);
        try {
            helpers.emplace_back(populate, start + i * part, size);
        } catch (const std::system_error &) {
            // No thread to be had (a process near its limits): this one
            // does that part too.
            populate(start + i * part, size);
        }
    }
    populate(start, std::min(part, length));
    for (std::thread &helper : helpers)
        helper.join();
#else
    Q_UNUSED(window);
#endif
}

} // namespace tamzelo
