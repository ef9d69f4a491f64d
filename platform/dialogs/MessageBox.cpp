/*
 * Routes every message box either to an installed handler or to a real QMessageBox, translating
 * the program's icon, button and answer enums to and from Qt's. The handler sits in a
 * function-local static shared by show and setHandler, and an empty one sends show back to the
 * real box. A real box shows its text as plain text and gets the program's own frame before exec
 * blocks.
 */
#include "platform/dialogs/MessageBox.h"

#include "platform/dialogs/MessageBoxFrame.h"

#include <QMessageBox>

namespace {
MessageBox::Handler& handler()
{
    // Created on first call, so it exists before any setHandler or show uses it.
    static MessageBox::Handler instance;
    return instance;
}

// Icon::None maps to Qt's NoIcon.
QMessageBox::Icon toQt(MessageBox::Icon icon)
{
    switch (icon) {
    case MessageBox::Icon::Critical:
        return QMessageBox::Critical;
    case MessageBox::Icon::Question:
        return QMessageBox::Question;
    case MessageBox::Icon::Exclamation:
        return QMessageBox::Warning;
    case MessageBox::Icon::Information:
        return QMessageBox::Information;
    case MessageBox::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Buttons::OK gives the Ok button alone.
QMessageBox::StandardButtons toQt(MessageBox::Buttons buttons)
{
    switch (buttons) {
    case MessageBox::Buttons::OKCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageBox::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageBox::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageBox::Buttons::OK:
        break;
    }
    return QMessageBox::Ok;
}

// Any button not listed, Ok included, gives Answer::OK.
MessageBox::Answer fromQt(int button)
{
    switch (button) {
    case QMessageBox::Cancel:
        return MessageBox::Answer::Cancel;
    case QMessageBox::Yes:
        return MessageBox::Answer::Yes;
    case QMessageBox::No:
        return MessageBox::Answer::No;
    default:
        return MessageBox::Answer::OK;
    }
}
} // namespace

MessageBox::Answer MessageBox::show(QWidget* parent, const QString& text, const QString& title, Icon icon, Buttons buttons)
{
    const Request request{text, title, icon, buttons};
    // An empty std::function tests false, so after setHandler(nullptr) the real box is shown.
    if (handler())
        return handler()(request);
    QMessageBox box(toQt(icon), title, text, toQt(buttons), parent);
    box.setTextFormat(Qt::PlainText);
    // Framed after construction, because the frame's strip copies the title already set on the
    // box.
    frameMessageBox(box);
    return fromQt(box.exec());
}

void MessageBox::showError(QWidget* parent, const QString& description)
{
    show(parent, description, QStringLiteral("Error"), Icon::Critical, Buttons::OK);
}

void MessageBox::setHandler(Handler replacement) { handler() = std::move(replacement); }
