#pragma once

struct MainForm;

// Sending the photo by e-mail from the main window.
class Email {
public:
    explicit Email(MainForm& form) : w(form) {}

    // The e-mail dialog for the copy of the photo the E-mail button has just written
    // (EmailCopy). Not built yet: it does nothing.
    void send();

private:
    [[maybe_unused]] MainForm& w;
};
