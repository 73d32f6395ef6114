// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QOpenGLWidget>

struct MpvLibrary;
struct mpv_handle;
struct mpv_render_context;

// The picture of an mpv player, drawn by mpv's render API into this widget's framebuffer. mpv
// tells from its own thread when a new frame is due; that only asks the event thread to paint.
class MpvCanvas : public QOpenGLWidget
{
    Q_OBJECT
public:
    MpvCanvas(const MpvLibrary& api, mpv_handle* mpv, QWidget* parent = nullptr);
    // Lets go of the render context while the player still exists: mpv requires it.
    ~MpvCanvas() override;

    // Whether the render context is made: the first show of the widget makes it.
    bool isReady() const { return m_render != nullptr; }

signals:
    // A frame was drawn into the widget; it reaches the screen with the window's next update.
    void frameDrawn();

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    void release();

    const MpvLibrary& m_api;
    mpv_handle* m_mpv;
    mpv_render_context* m_render = nullptr;
};
