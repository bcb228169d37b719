// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QQuickAsyncImageProvider>
#include <cstddef>
#include <functional>
#include <string>

// Serves application icons to QML as "image://appicon/" + encodeURIComponent(icon),
// where icon is a desktop entry's Icon value: a theme icon name, or an absolute
// path to an image file.
// When neither resolves it gives a transparent 1x1 image, not a null one: Qt
// prints a warning for every null answer. A view tells the two apart by the
// Image's implicit size (1) and then shows its placeholder.
// An icon file is anyone's: it is read on a thread of its own, only when it is
// a regular file under a size cap, so a FIFO or a huge file at the path holds
// up neither the GUI nor the other icons. Theme icons are looked up on the GUI
// thread, where Qt's icon loader lives.
class AppIconProvider : public QQuickAsyncImageProvider {
public:
    static constexpr qsizetype kIconFileLimit = 4 * 1024 * 1024;

    // Reads the whole file at `path` into `out` when it is a regular file of at
    // most `limit` bytes, without waiting on anything else at the path; false
    // otherwise. The application hands in the platform's bounded reader.
    using FileReader = std::function<bool(const std::string& path, std::string& out, size_t limit)>;

    explicit AppIconProvider(FileReader readFile);

    QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;

private:
    FileReader readFile_;
};
