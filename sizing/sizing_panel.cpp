// The controls of the Automatic resizing section.
#include "app/artwork.h"
#include "app/form1.h"
#include "app/widgets.h"
#include "sizing/sizing.h"

#include <QLineEdit>

namespace lx {

namespace {

// Near-white text colour of the two size labels.
const QColor Caption(0xFE, 0xFE, 0xFE);

// Makes a black-bordered ColorButton from UTF-8 caption and hint texts; the hint defaults to
// empty, as it is for the four -1 and +1 buttons.
ColorButton* button(QWidget* parent, const char* name, int x, int y, int w, int h, const char* caption,
                    const char* hint = "") {
    return new ColorButton(parent, name, x, y, w, h, QString::fromUtf8(caption), ColorButton::Border::Black,
                           QString::fromUtf8(hint));
}

} // namespace

// Adds the section's controls to the form's existing Panel10 (header) and Panel1 (body), both
// looked up by name; Button3 is also already on the form and only gets its tooltip here.
void Sizing::buildControls() {
    auto* header = f.control("Panel10");
    makeLabel(header, "Label11", 140, 0, 111, 26, QStringLiteral("Active at pgm start"),
              QColor(0xFC, 0xFC, 0xFC), 11)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* body = f.control("Panel1");
    auto* resimage = new QLabel(body);
    resimage->setObjectName(QStringLiteral("Resimage"));
    resimage->setGeometry(9, 3, 97, 59);
    resimage->setPixmap(art::picture(art::Resimage));
    // The picture is created hidden and stays so until other code shows it.
    resimage->hide();

    f.control("Button3")->setToolTip(
        QStringLiteral("Toggle automatic resizing - turn off to capture current size"));
    button(body, "SRColorButton1", 128, 25, 120, 19, "Screw Up test :-)",
           "Send 500x500 to PowerPoint for testing...it will resize if toggle is active");
    button(body, "Button1", 128, 46, 120, 19, "Rightsize now!", "Resize PowerPoint right now");
    button(body, "Button6", 128, 67, 120, 19, "Capture size from PPT",
           "Read current size values from PowerPoint window")
        ->setEnabled(false);

    makeLabel(body, "Label5", 4, 90, 101, 16, QStringLiteral("PowerPoint Width"), Caption, 13);
    // Each pair of -1 and +1 buttons sits on the row of its field's label: the width pair beside
    // Label5, the height pair beside Label6.
    button(body, "Button8", 128, 88, 26, 19, "-1");
    button(body, "Button7", 222, 88, 26, 19, "+1");
    makeLabel(body, "Label6", 4, 110, 104, 16, QStringLiteral("PowerPoint Height"), Caption, 13);
    button(body, "Button9", 128, 109, 26, 19, "-1");
    button(body, "Button10", 222, 109, 26, 19, "+1");
}

} // namespace lx
