#include "core/client.h"

#include "commands/dispatcher.h"
#include "dcc/ctcp.h"
#include "display/window_maker.h"
#include "irc/channel_events.h"
#include "net/connection.h"
#include "script/script_install.h"
#include "remote/remote_file.h"

#include "display/log.h"

namespace orlo {

Client::Client(EventLoop& loop, UiHost& ui, std::string orlo_dir)
    : loop(loop), ui(ui), orlo_dir(std::move(orlo_dir)), paths(make_config_paths(this->orlo_dir)) {
    install_logging(hooks);
    install_command_interpreter(*this);
    install_script_hooks(*this);
    install_channel_events(*this);
    install_remote_files(*this);
    messages.doctcp = doctcp;
    numerics.hooks.status_title = refresh_status_info;
    // The status window exists for the client's whole life.
    windows.statwin = MakeNewWindow(*this, kStatusWindowName, WindowKind::Status, 0);
}

} // namespace orlo
