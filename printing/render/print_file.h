#pragma once

#include <QString>
#include <functional>

class QPrinter;

// A print pass, and the file a printer writes (a PDF) reaching its name whole or not at all.
namespace printing {

// What became of a print pass.
struct PrintOutcome {
    enum class Status {
        Printed,
        NotStarted, // the printer could not be started
        Failed,     // the file it writes could not be written: `message` says which and why
    };
    Status status = Status::Printed;
    QString message;

    bool printed() const { return status == Status::Printed; }
};

// Runs `paint`, which prints on the printer and answers false when the printer could not be started.
// A printer that writes a file writes it into memory meanwhile, and the document, once whole, takes
// the chosen name through files::writeWhole: each write checked (a full disk is told), a file there
// replaced through a rename, as every account of a shared folder may, one read-only to every account
// refused. Nothing is left under the name when it fails. The printer's file name is given back.
PrintOutcome printThrough(QPrinter& printer, const std::function<bool()>& paint);

} // namespace printing
