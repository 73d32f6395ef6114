// SPDX-License-Identifier: GPL-3.0-or-later
#include "mpvcanvas.h"

#include "mpvlibrary.h"

#include <QOpenGLContext>

namespace {
void* procAddress(void* /*context*/, const char* name)
{
    QOpenGLContext* gl = QOpenGLContext::currentContext();
    return gl ? reinterpret_cast<void*>(gl->getProcAddress(name)) : nullptr;
}
} // namespace

MpvCanvas::MpvCanvas(const MpvLibrary& api, mpv_handle* mpv, QWidget* parent)
    : QOpenGLWidget(parent), m_api(api), m_mpv(mpv)
{
    // Mouse moves over the picture bring up the player's controls.
    setMouseTracking(true);
}

MpvCanvas::~MpvCanvas()
{
    // QOpenGLWidget's destructor destroys the context, which must not call back into this part
    // of the object, already gone by then.
    if (QOpenGLContext* gl = context())
        disconnect(gl, nullptr, this, nullptr);
    release();
}

void MpvCanvas::release()
{
    if (!m_render)
        return;
    makeCurrent();
    m_api.renderContextFree(m_render); // no update callback comes after this returns
    m_render = nullptr;
    doneCurrent();
}

void MpvCanvas::initializeGL()
{
    // A new GL context (the widget moved to another window) needs a new render context.
    release();
    mpv_opengl_init_params gl{&procAddress, nullptr};
    // mpv's thread never waits for this one, which draws; in return the event thread calls only
    // the functions mpv allows a drawing thread (the asynchronous ones, see MpvView).
    int advanced = 1;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
        {MPV_RENDER_PARAM_ADVANCED_CONTROL, &advanced},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (m_api.renderContextCreate(&m_render, m_mpv, params) < 0) {
        m_render = nullptr;
        qWarning("mpv could not draw with this OpenGL context");
        return;
    }
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &MpvCanvas::release,
            Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
    m_api.renderContextSetUpdateCallback(
        m_render,
        [](void* canvas) {
            // mpv's thread: only ask the event thread to look.
            QMetaObject::invokeMethod(
                static_cast<MpvCanvas*>(canvas),
                [c = static_cast<MpvCanvas*>(canvas)] {
                    if (c->m_render &&
                        (c->m_api.renderContextUpdate(c->m_render) & MPV_RENDER_UPDATE_FRAME))
                        c->update();
                },
                Qt::QueuedConnection);
        },
        this);
}

void MpvCanvas::paintGL()
{
    if (!m_render)
        return;
    const qreal scale = devicePixelRatioF();
    mpv_opengl_fbo fbo{int(defaultFramebufferObject()), int(width() * scale), int(height() * scale),
                       0};
    int flip = 1;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
        {MPV_RENDER_PARAM_FLIP_Y, &flip},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    m_api.renderContextRender(m_render, params);
    emit frameDrawn();
}
