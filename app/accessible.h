#pragma once
// Screen-reader reading of labels.
class QLabel;

namespace lx {

// `label` is read by the text it shows now (a picture that acts when clicked: as a button). Call it
// before the label gets its text.
void readAsShown(QLabel* label);

} // namespace lx
