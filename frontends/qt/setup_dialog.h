#pragma once
// The setup dialog: identity, server list and reconnect (page 1), local host (2),
// ident (3) and firewall (4). OK and Connect write the settings the core
// reads at connect time and save them; Connect stays open, naming what is
// missing, until the details to connect are complete, and that message
// follows the fields as they are filled in. Empty identity fields start
// with suggestions from the user's account.
#include <QDialog>
#include <string>
#include <string_view>

#include "net/server_list.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTabWidget;

namespace orlo {
struct Client;
}

namespace orlo::qt {

class SetupDialog : public QDialog {
    Q_OBJECT
public:
    SetupDialog(Client& c, QWidget* parent = nullptr);

    // Pages count from 1; the reason (why the dialog opened) is shown above.
    void open_on(int page, std::string_view reason);
    int current_page() const;
    // The message above the pages (why it opened, or what is missing).
    QString reason() const;
    bool connect_requested() const { return connect_now; }

    // The server list as edited; the selected entry becomes the one used.
    void add_server(const ServerEntry& entry);
    void replace_server(int row, const ServerEntry& entry);
    void delete_server(int row);
    void sort_servers();
    void select_server(int row);
    int server_count() const;

    // Writes every field into the client's settings and saves them.
    void apply();

private:
    QWidget* identity_page();
    QWidget* local_page();
    QWidget* ident_page();
    QWidget* firewall_page();
    void load();
    void edit_server(int row); // -1 adds
    void finish(bool connect);
    void show_reason(std::string_view reason);
    // What a connection would still need with the fields as they are now.
    std::string missing_in_fields() const;
    // While the message names missing details, it is made again from the
    // fields (and goes once nothing is missing).
    void follow_missing();

    Client& c;
    QTabWidget* pages;
    QLabel* reason_label;
    QLineEdit *full_name, *email, *nick, *alt_nick;
    QCheckBox* reconnect;
    QListWidget* servers;
    QLineEdit *local_host, *local_ip;
    QCheckBox* ip_from_server;
    QCheckBox* ident_on;
    QLineEdit *ident_user, *ident_system;
    QSpinBox* ident_port;
    QCheckBox* show_at_start;
    QCheckBox* socks_on;
    QLineEdit *socks_host, *socks_user, *socks_password;
    QSpinBox* socks_port;
    bool connect_now = false;
    bool naming_missing = false; // the message names details still missing
};

// One server entry: description, host, ports, password, group.
class ServerEntryDialog : public QDialog {
    Q_OBJECT
public:
    ServerEntryDialog(const ServerEntry& entry, QWidget* parent = nullptr);
    ServerEntry entry() const;

private:
    QLineEdit *description, *host, *ports, *password, *group;
};

} // namespace orlo::qt
