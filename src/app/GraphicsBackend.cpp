#include "GraphicsBackend.h"

#include <QByteArray>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>

namespace {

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
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") && openGlRunsOnTheCpu())
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}
