#include "core/client.h"

namespace orlo {

Client::Client(EventLoop& loop, UiHost& ui, std::string orlo_dir)
    : loop(loop), ui(ui), orlo_dir(std::move(orlo_dir)) {
    // The status window exists for the client's whole life.
    WindowRecord& status = windows.chnew();
    status.hwnd = windows.next_handle++;
    status.name = kStatusWindowName;
    status.kind = WindowKind::Status;
    windows.statwin = status.hwnd;
}

} // namespace orlo
