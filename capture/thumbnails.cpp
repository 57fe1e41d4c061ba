#include "capture/thumbnails.h"

#include "app/form1.h"

namespace lx {

Thumbnails::Thumbnails(Form1& form) : QObject(&form), f(form) {}
Thumbnails::~Thumbnails() = default;

void Thumbnails::GetMonitors() {}
void Thumbnails::clearPrimaryThumbnail() {}

} // namespace lx
