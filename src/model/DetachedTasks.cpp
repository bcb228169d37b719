// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/DetachedTasks.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// Long enough for any scan that is merely slow; short enough to quit promptly.
constexpr auto kGraceAtExit = std::chrono::seconds(2);

}  // namespace

// Shared by the owner and every task's thread, so it outlives both.
struct DetachedTasks::Link {
    std::mutex mutex;
    std::condition_variable idle;
    QObject* owner = nullptr;  // null once the owner has gone
    int running = 0;
};

DetachedTasks::DetachedTasks(QObject* owner) : link_(std::make_shared<Link>())
{
    link_->owner = owner;
}

DetachedTasks::~DetachedTasks()
{
    std::unique_lock lock(link_->mutex);
    link_->idle.wait_for(lock, kGraceAtExit, [this] { return link_->running == 0; });
    link_->owner = nullptr;
}

bool DetachedTasks::run(std::function<std::function<void()>()> task)
{
    std::lock_guard lock(link_->mutex);
    try {
        std::thread([link = link_, task = std::move(task)] {
            std::function<void()> deliver = task();
            std::lock_guard lock(link->mutex);
            // The owner takes the link's lock once before delivering: that orders
            // everything this thread wrote before posting for tools that cannot see
            // the locks inside Qt's event queue (ThreadSanitizer with Debian's Qt).
            if (link->owner)
                QMetaObject::invokeMethod(
                    link->owner,
                    [link, deliver = std::move(deliver)] {
                        { std::lock_guard ordered(link->mutex); }
                        deliver();
                    },
                    Qt::QueuedConnection);
            --link->running;
            link->idle.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return false;
    }
    ++link_->running;  // under the lock, so the new thread cannot count down first
    return true;
}

bool DetachedTasks::waitUntilIdle(std::chrono::milliseconds deadline) const
{
    std::unique_lock lock(link_->mutex);
    return link_->idle.wait_for(lock, deadline, [this] { return link_->running == 0; });
}
