#pragma once

#include <QString>

#include <exception>
#include <string>

// The error an operation throws when it fails. Handlers that trap errors show the
// description; the few numbers the program treats apart are named below.
class AppError : public std::exception {
public:
    AppError(int number, QString description)
        : m_number(number), m_description(std::move(description)), m_what(m_description.toStdString())
    {
    }

    int number() const noexcept { return m_number; }
    const QString& description() const noexcept { return m_description; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    int m_number;
    QString m_description;
    std::string m_what;
};

namespace ErrorNumber {
inline constexpr int Overflow = 6;
inline constexpr int TypeMismatch = 13;
inline constexpr int FileNotFound = 53;
inline constexpr int PathNotFound = 76;
inline constexpr int InvalidPropertyValue = 380;
inline constexpr int InvalidPicture = 481;
inline constexpr int PrinterError = 484;
inline constexpr int CancelError = 32755; // a file dialog closed with Cancel
inline constexpr int OutOfMemory = 7;
inline constexpr int UnexpectedFailure = static_cast<int>(0x8000FFFFu);  // no printer attached
inline constexpr int FileWriteFailed = 75;                               // "path/file access error"
inline constexpr int DeviceFailure = static_cast<int>(0x80004005u);      // a scanner that failed or stopped answering
inline constexpr int ObjectDisconnected = static_cast<int>(0x80010108u); // a component went away mid-call
} // namespace ErrorNumber
