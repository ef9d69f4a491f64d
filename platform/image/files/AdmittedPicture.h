#pragma once

#include <QImage>
#include <QSize>

namespace pictureGate {
struct Admission;
}

// A picture that came into the program through the picture gate (a file, the clipboard,
// a scanner): read by the program's own reader for its type and passed every check, in
// the working format. Only the gate makes one, so a picture from outside that skipped the
// gate cannot be handed to a document as a new photo. It reads as the QImage it holds.
class AdmittedPicture {
public:
    // No picture: what a road that brought nothing hands on.
    AdmittedPicture() = default;

    const QImage& picture() const { return m_picture; }
    operator const QImage&() const { return m_picture; }
    bool isNull() const { return m_picture.isNull(); }
    QSize size() const { return m_picture.size(); }
    int width() const { return m_picture.width(); }
    int height() const { return m_picture.height(); }

    // The same picture made just small enough to fit `bound` (never enlarged, proportions
    // kept), smoothly scaled: still the picture the gate let in.
    AdmittedPicture fittedInto(QSize bound) const;

private:
    friend struct pictureGate::Admission;
    explicit AdmittedPicture(QImage picture) : m_picture(std::move(picture)) {}

    QImage m_picture;
};
