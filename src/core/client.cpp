#include "core/client.h"

#include "core/wiring.h"
#include "display/window_maker.h"

namespace orlo {

Client::Client(EventLoop& loop, UiHost& ui, std::string orlo_dir)
    : loop(loop), ui(ui), orlo_dir(std::move(orlo_dir)), paths(make_config_paths(this->orlo_dir)) {
    wire_client(*this);
    // The status window exists for the client's whole life.
    windows.statwin = MakeNewWindow(*this, kStatusWindowName, WindowKind::Status, 0);
}

} // namespace orlo
