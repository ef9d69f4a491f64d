#pragma once

#include <QString>

#include <functional>

class QWidget;

// Every message box of the program goes through here, so tests can answer them instead
// of blocking in exec(). Texts are always shown as plain text.
class MessageBox {
public:
    enum class Icon { None, Critical, Question, Exclamation, Information };
    enum class Buttons { OK, OKCancel, YesNo, YesNoCancel };
    enum class Answer { OK, Cancel, Yes, No };

    struct Request {
        QString text;
        QString title;
        Icon icon = Icon::None;
        Buttons buttons = Buttons::OK;
    };
    using Handler = std::function<Answer(const Request&)>;

    static Answer show(QWidget* parent, const QString& text, const QString& title, Icon icon = Icon::None,
                       Buttons buttons = Buttons::OK);

    // The program's usual trap: the description in a box titled "Error", critical icon.
    static void showError(QWidget* parent, const QString& description);

    // nullptr restores the real message box.
    static void setHandler(Handler handler);
};
