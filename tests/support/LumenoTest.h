#pragma once

#include "platform/dialogs/MessageBox.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <deque>
#include <map>
#include <optional>

// Base fixture for every test: its own installation folder and its own HOME and XDG
// folders (nothing touches the real ones), 15 twips per pixel, and message boxes that are
// recorded and answered from a script instead of blocking.
class LumenoTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString installDir() const { return m_install; }
    QString homeDir() const { return m_home; }
    QString tempRoot() const { return m_root.path(); }

    // Writes a file relative to the installation folder (or an absolute path) and returns
    // its absolute path.
    QString writeFile(const QString& path, const QByteArray& bytes);
    static QByteArray readBytes(const QString& path);

    // Message boxes shown so far, in order.
    const QList<MessageBox::Request>& messages() const { return m_messages; }
    // The answer the next message box gets; unscripted boxes are answered OK.
    void answerNextMessage(MessageBox::Answer answer) { m_answers.push_back(answer); }

private:
    QTemporaryDir m_root;
    QString m_install;
    QString m_home;
    QList<MessageBox::Request> m_messages;
    std::deque<MessageBox::Answer> m_answers;
    std::map<QByteArray, std::optional<QByteArray>> m_savedEnvironment;
};
