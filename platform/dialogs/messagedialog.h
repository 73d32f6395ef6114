// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

// The simple message dialog: the text, word-wrapped to at most half the screen's width in the
// message font, and one "OK" button that Enter and Esc both press. Ctrl+C copies the text.
class MessageDialog : public QDialog
{
    Q_OBJECT
public:
    // Receives the text the dialog would show; replaces the dialog while set (tests).
    using Sink = std::function<void(const QString& text)>;

    explicit MessageDialog(const QString& text, QWidget* parent = nullptr);
    ~MessageDialog() override;

    // Shows text modally, centred on the screen, captioned with the application title.
    static void showMessage(const QString& text);

    // Sets the sink and returns the previous one; an empty sink restores the dialog.
    static Sink setSink(Sink sink);

    QString text() const;
    QPushButton* okButton() const { return m_ok; }
    QLabel* textLabel() const { return m_label; }

    // Centres the dialog on the screen it is on, at its final size.
    void centreOnScreen();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_label;
    QPushButton* m_ok;
};
