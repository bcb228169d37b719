// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "GraphicsBackend.h"

#include <QByteArray>
#include <QDir>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>

namespace {

// A GPU driver exposes a render node; without one OpenGL can only be software.
bool hasGpuRenderNode()
{
    return !QDir(QStringLiteral("/dev/dri")).entryList({QStringLiteral("renderD*")}, QDir::System).isEmpty();
}

// Asks OpenGL itself: a GPU machine can still get software OpenGL (a virtual
// display, a driver without 3D).
bool openGlRunsOnTheCpu()
{
    QOpenGLContext context;
    QOffscreenSurface surface;
    surface.create();
    if (!context.create() || !context.makeCurrent(&surface))
        return false;  // Qt Quick finds its own way without OpenGL
    const QByteArray renderer(reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER)));
    context.doneCurrent();
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
        if (renderer.contains(software))
            return true;
    }
    return false;
}

}  // namespace

void preferSoftwareRendererWithoutGpu()
{
    if (!qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        return;
    // Probing OpenGL costs a tenth of a second of start-up; skip it where the answer is plain.
    if (!hasGpuRenderNode() || openGlRunsOnTheCpu())
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}
