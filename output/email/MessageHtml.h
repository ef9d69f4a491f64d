#pragma once

#include <QString>

// The child's message as the e-mail's HTML body carries it. Mark-up typed in stays
// mark-up (a tag, a comment, a character reference such as "&eacute;"), but the message
// arrives as it was typed: a line break as a line break, and a '<', '>' or '&' that
// begins no tag or reference as itself.
namespace messageHtml {

QString fromTyped(const QString& message);

} // namespace messageHtml
