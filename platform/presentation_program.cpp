/*
 * Looks a presentation program up in a fixed table of names, bus names, host programs and
 * environment variables.
 */
#include "platform/presentation_program.h"

namespace lx {

namespace {

const PresentationProgramEntry kPrograms[] = {
    {PresentationProgram::Slidehost, "slidehost", "PowerPoint.Application", "slidehost", "LX_SLIDEHOST",
     "slidehost"},
    {PresentationProgram::Impress, "impress", "org.lecternix.ImpressBridge", "lecternix-impress-bridge",
     "LX_IMPRESS_BRIDGE", "impresshost"},
};

} // namespace

const PresentationProgramEntry& presentationProgramEntry(PresentationProgram program) {
    for (const auto& e : kPrograms)
        if (e.program == program) return e;
    // An enum value missing from the table falls back to the first entry, slidehost.
    return kPrograms[0];
}

PresentationProgram presentationProgramOrDefault(const QString& name) {
    // Trimming first lets " Impress " select Impress.
    return presentationProgramNamed(name.trimmed()).value_or(PresentationProgram::Slidehost);
}

} // namespace lx
