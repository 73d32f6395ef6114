// SPDX-License-Identifier: GPL-3.0-or-later
#include "chapteritemdelegate.h"

#include <QFontMetrics>
#include <algorithm>

void ChapterItemDelegate::initStyleOption(QStyleOptionViewItem* option,
                                          const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // No more characters fit than the row is wide in the narrowest of these; a text cut here
    // still ends in an ellipsis, and the style elides it further to the exact width.
    const QFontMetrics metrics(option->font);
    int narrowest = metrics.horizontalAdvance(u' ');
    for (const QChar c : {u'i', u'l', u'.', u'|', u'\''})
        narrowest = std::min(narrowest, metrics.horizontalAdvance(c));
    const qsizetype fits = std::max(option->rect.width(), 0) / std::max(narrowest, 1) + 2;
    if (option->text.size() <= fits)
        return;
    qsizetype keep = fits;
    if (option->text.at(keep - 1).isHighSurrogate())
        --keep;
    option->text.truncate(keep);
    option->text += u'\u2026';
}
