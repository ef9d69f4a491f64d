/*
 * Builds the scanner settings window from a copy of the device's choices: each row appears only
 * when the device offers that setting, and each widget starts on the value held. Scan copies the
 * widgets' values back into the copy through takeChoices and marks the window accepted. Cancel,
 * Escape or the title-bar close button leave it unaccepted. Either button closes the window
 * without deleting it, so the caller reads accepted() and choices() once it has closed.
 */
#include "platform/devices/ScannerDialog.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

QString resolutionText(double dpi) { return QStringLiteral("%1 dpi").arg(dpi); }

// Plain text keeps a device title or label that contains markup characters from being read as rich
// text.
QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

ScannerDialog::ScannerDialog(const QString& deviceTitle, const ScannerChoices& choices, QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_choices(choices)
{
    setObjectName(QStringLiteral("ScannerDialog"));
    setWindowTitle(QStringLiteral("Scanner"));
    // Closing must not delete the window, since its result is read after it has closed.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    auto* title = plainLabel(deviceTitle, this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);

    auto* form = new QFormLayout;
    if (m_choices.offersMode()) {
        cboMode = new QComboBox(this);
        cboMode->addItems(m_choices.modes);
        // indexOf gives -1 when the held mode is not in the list; the max turns that into the
        // first entry.
        cboMode->setCurrentIndex(std::max<qsizetype>(0, m_choices.modes.indexOf(m_choices.mode)));
        form->addRow(plainLabel(QStringLiteral("Mode:"), this), cboMode);
    }
    const ScannerChoices::Number& resolution = m_choices.resolution;
    // A device that lists exact resolutions gets a combo box, with each value kept as item data; a
    // device that offers only a range gets a spin box instead.
    if (resolution.offered() && !resolution.values.isEmpty()) {
        cboResolution = new QComboBox(this);
        for (double dpi : resolution.values)
            cboResolution->addItem(resolutionText(dpi), dpi);
        cboResolution->setCurrentIndex(std::max<qsizetype>(0, resolution.values.indexOf(resolution.value)));
        form->addRow(plainLabel(QStringLiteral("Resolution:"), this), cboResolution);
    } else if (resolution.offered()) {
        spnResolution = new QSpinBox(this);
        // The spin box holds whole numbers, so the range is narrowed inward: 74.5 to 600.7 becomes
        // 75 to 600. A step below 1, including 0, becomes 1.
        spnResolution->setRange(int(std::ceil(resolution.minimum)), int(std::floor(resolution.maximum)));
        spnResolution->setSingleStep(std::max(1, int(resolution.step)));
        spnResolution->setSuffix(QStringLiteral(" dpi"));
        spnResolution->setValue(int(std::nearbyint(resolution.value)));
        form->addRow(plainLabel(QStringLiteral("Resolution:"), this), spnResolution);
    }
    layout->addLayout(form);

    if (m_choices.offersArea()) {
        auto* area = new QGroupBox(QStringLiteral("Scan area (mm)"), this);
        auto* areaForm = new QFormLayout(area);
        const QString names[4]
            = {QStringLiteral("Left:"), QStringLiteral("Top:"), QStringLiteral("Right:"), QStringLiteral("Bottom:")};
        for (int edge = 0; edge < 4; ++edge) {
            const ScannerChoices::Number& number = m_choices.area[edge];
            auto* box = new QDoubleSpinBox(area);
            // An edge that lists its values takes the first and last entries as its bounds;
            // otherwise it takes the minimum and maximum.
            const double low = number.values.isEmpty() ? number.minimum : number.values.front();
            const double high = number.values.isEmpty() ? number.maximum : number.values.back();
            // Fixed-point edges show one decimal place; the others show whole millimetres.
            box->setDecimals(number.fixed ? 1 : 0);
            box->setRange(low, high);
            // A step of 0 or less becomes 1.
            box->setSingleStep(number.step > 0 ? number.step : 1);
            box->setValue(number.value);
            spnArea[edge] = box;
            areaForm->addRow(plainLabel(names[edge], area), box);
        }
        layout->addWidget(area);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdScan = new QPushButton(QStringLiteral("Scan"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdScan->setDefault(true);
    buttons->addWidget(cmdScan);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    connect(cmdScan, &QPushButton::clicked, this, [this] {
        // The values are read before close, so choices() already holds them when the modal wait
        // ends.
        takeChoices();
        m_accepted = true;
        close();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        m_accepted = false;
        close();
    });
}

// Only widgets that exist write back, and at most one of the two resolution widgets exists.
// Settings the device does not offer keep the values they came with.
void ScannerDialog::takeChoices()
{
    if (cboMode)
        m_choices.mode = cboMode->currentText();
    if (cboResolution)
        m_choices.resolution.value = cboResolution->currentData().toDouble();
    if (spnResolution)
        m_choices.resolution.value = spnResolution->value();
    for (int edge = 0; edge < 4; ++edge)
        if (spnArea[edge])
            m_choices.area[edge].value = spnArea[edge]->value();
}

// Escape goes through the Cancel button, so it takes the same path: the window is unaccepted and
// closes.
void ScannerDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        cmdCancel->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
