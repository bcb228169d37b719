// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>

// Runs background tasks on threads of their own; each task returns what to do
// with its outcome, and that runs later on the owner's thread. Nothing waits
// for a task for long: one that never returns (a read stuck in a file system
// that does not answer) is left behind, and its outcome, should it ever come,
// is dropped once this object has gone.
class DetachedTasks {
public:
    explicit DetachedTasks(QObject* owner);
    // Gives running tasks a moment to finish, then cuts them loose.
    ~DetachedTasks();
    DetachedTasks(const DetachedTasks&) = delete;
    DetachedTasks& operator=(const DetachedTasks&) = delete;

    // False when no thread could be started; the task then never runs.
    bool run(std::function<std::function<void()>()> task);
    // True once no task runs, false at the deadline.
    bool waitUntilIdle(std::chrono::milliseconds deadline) const;

private:
    struct Link;
    std::shared_ptr<Link> link_;
};
