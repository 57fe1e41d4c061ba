#pragma once
// A main window on fake services. The host is the in-process presentation model once a test
// installs it through `automation.factory` / `automation.running`.
#include "app/form1.h"
#include "capture/form2.h"
#include "platform/fake/fakes.h"

#include <memory>

namespace lx::test {

struct FakePlatform : fake::FakeServices {
    Platform platform = with();
};

// Builds the window (running its start-up) on `fp`.
inline std::unique_ptr<Form1> makeForm(FakePlatform& fp) {
    auto form = std::make_unique<Form1>(fp.platform);
    form->form2 = new Form2(form.get()); // as the program entry does
    return form;
}

} // namespace lx::test
