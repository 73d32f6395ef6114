// SPDX-License-Identifier: GPL-3.0-or-later
#include "messagedialog.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// One sink shared by every dialog, held in a function-local static; it stays empty until setSink()
// fills it.
MessageDialog::Sink& sink()
{
    static MessageDialog::Sink s;
    return s;
}

QScreen* screenFor(const QWidget* widget)
{
    // Falls back to the primary screen when the widget reports none.
    QScreen* screen = widget->screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}
} // namespace

MessageDialog::MessageDialog(const QString& text, QWidget* parent)
    : QDialog(parent), m_label(new QLabel(text, this)), m_ok(new QPushButton(u"OK"_s, this))
{
    setWindowTitle(QCoreApplication::applicationName());
    setModal(true);
    // A plain box: no help button, not resizable.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    m_label->setFont(QApplication::font("QMessageBox"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setTextInteractionFlags(Qt::NoTextInteraction);
    // At most half the screen wide; a short text keeps its own width.
    const int maxWidth = screenFor(this)->geometry().width() / 2;
    // The rectangle is 2^20 pixels tall, so only the width limits wrapping. On a screen 1920 wide,
    // maxWidth is 960; a text needing 200 pixels keeps 200.
    const QRect needed = QFontMetrics(m_label->font())
                             .boundingRect(QRect(0, 0, maxWidth, 1 << 20), Qt::TextWordWrap, text);
    m_label->setFixedWidth(qMin(needed.width(), maxWidth));
    // The wrapped height at the fixed width, so no line of a long text is cut off.
    m_label->setMinimumHeight(m_label->heightForWidth(m_label->width()));

    // Enter presses the default button; Esc rejects the dialog, which closes it as well.
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    // The dialog takes the size of its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(16);
    layout->addWidget(m_label);
    layout->addLayout(buttons);
}

MessageDialog::~MessageDialog() = default;

QString MessageDialog::text() const
{
    return m_label->text();
}

void MessageDialog::centreOnScreen()
{
    // Laid out first, so size() is the final size before it is centred.
    adjustSize();
    QRect frame(QPoint(0, 0), size());
    frame.moveCenter(screenFor(this)->geometry().center());
    move(frame.topLeft());
}

void MessageDialog::keyPressEvent(QKeyEvent* event)
{
    // Copies the whole text, with no selection needed; the key goes no further.
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(text());
        return;
    }
    QDialog::keyPressEvent(event);
}

void MessageDialog::showMessage(const QString& text)
{
    // While a sink is set, no dialog is built and the call returns at once.
    if (sink()) {
        sink()(text);
        return;
    }
    MessageDialog dialog(text);
    dialog.centreOnScreen();
    // Blocks in a nested event loop until the dialog is closed.
    dialog.exec();
}

MessageDialog::Sink MessageDialog::setSink(Sink s)
{
    // The swap puts the new sink in place and leaves the old one in s, which is returned.
    std::swap(sink(), s);
    return s;
}
