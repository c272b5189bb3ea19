/*
 * Builds the four-page setup dialog and the small dialog that edits one server entry. load fills
 * the widgets from the client's settings, the core's server list and account-based identity
 * suggestions, and apply writes every widget back and saves. Each server row shows a readable
 * label, while the full entry text is kept under kEntryRole; sorting, reselecting, saving and
 * working out the connect target all read that stored text. finish applies first and then, for
 * Connect, asks the core what is still missing, keeping the dialog open with that message. While
 * naming_missing is set, follow_missing rebuilds the message from the fields as they change.
 */
#include "setup_dialog.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include "config/identity_defaults.h"
#include "config/options.h"
#include "config/settings_io.h"
#include "core/client.h"
#include "net/connection.h"
#include "options_dialog.h"
#include "platform/account.h"
#include "qt_text.h"

namespace orlo::qt {

namespace {

// The label and the stored text differ (the label drops host, ports and password), so matching
// rows against settings or a saved selection compares this role, never the visible text.
constexpr int kEntryRole = Qt::UserRole; // the whole entry text of a row

QLineEdit* line_edit(QWidget* parent, const char* name, std::string_view text) {
    auto* edit = new QLineEdit(to_qstring(text), parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// QSpinBox clamps setValue to the range, so a stored port of 0 shows as 1 and would be saved as 1.
QSpinBox* port_box(QWidget* parent, const char* name, int value) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(1, 65535);
    box->setValue(value);
    return box;
}

// With group "Net" and description "Hub" the label is "Net: Hub"; an empty group leaves just
// "Hub".
QString row_text(const ServerEntry& e) {
    QString text = to_qstring(e.description);
    if (!e.group.empty()) text = QStringLiteral("%1: %2").arg(to_qstring(e.group), text);
    return text;
}

} // namespace

// The pages must exist before load fills them. The change signals are connected only after load,
// so filling the fields calls no follow_missing.
SetupDialog::SetupDialog(Client& c, QWidget* parent) : QDialog(parent), c(c) {
    setWindowTitle(QStringLiteral("Orlo Setup"));
    auto* column = new QVBoxLayout(this);
    reason_label = new QLabel(this);
    reason_label->setWordWrap(true);
    reason_label->setObjectName(QStringLiteral("reason"));
    reason_label->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    reason_label->hide();
    column->addWidget(reason_label);
    pages = new QTabWidget(this);
    pages->addTab(identity_page(), QStringLiteral("IRC Servers"));
    pages->addTab(local_page(), QStringLiteral("Local Info"));
    pages->addTab(ident_page(), QStringLiteral("Ident"));
    pages->addTab(firewall_page(), QStringLiteral("Firewall"));
    column->addWidget(pages);
    show_at_start = new QCheckBox(option_label("pusd"), this);
    show_at_start->setObjectName(QStringLiteral("showatstart"));
    column->addWidget(show_at_start);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* connect_button = buttons->addButton(QStringLiteral("C&onnect"), QDialogButtonBox::ActionRole);
    connect_button->setObjectName(QStringLiteral("connect"));
    // Connect and OK both go through finish, which applies and saves; Cancel only rejects, leaving
    // the settings as they were.
    connect(connect_button, &QPushButton::clicked, this, [this] { finish(true); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { finish(false); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
    load();
    // A message naming what is missing follows the fields as they change.
    for (QLineEdit* field : {full_name, email, nick})
        connect(field, &QLineEdit::textChanged, this, [this] { follow_missing(); });
    connect(servers, &QListWidget::currentRowChanged, this, [this] { follow_missing(); });
    connect(servers, &QListWidget::itemChanged, this, [this] { follow_missing(); });
    // rowsRemoved covers both delete_server and the clear inside sort_servers, so the message also
    // follows a removed or reordered selection.
    connect(servers->model(), &QAbstractItemModel::rowsRemoved, this, [this] { follow_missing(); });
}

QWidget* SetupDialog::identity_page() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* list_row = new QHBoxLayout;
    servers = new QListWidget(page);
    servers->setObjectName(QStringLiteral("servers"));
    list_row->addWidget(servers, 1);
    auto* buttons = new QVBoxLayout;
    // Captures page and buttons by reference, so it is only usable inside this function.
    const auto button = [&](const char* text, auto fn) {
        auto* b = new QPushButton(QString::fromLatin1(text), page);
        connect(b, &QPushButton::clicked, this, fn);
        buttons->addWidget(b);
    };
    button("&Add", [this] { edit_server(-1); });
    // With no row selected currentRow is -1, and edit_server treats -1 as adding a new entry.
    button("&Edit", [this] { edit_server(servers->currentRow()); });
    // takeItem(-1) returns null, and deleting null does nothing, so Delete with no selection is
    // harmless.
    button("&Delete", [this] { delete_server(servers->currentRow()); });
    button("&Sort", [this] { sort_servers(); });
    buttons->addStretch();
    list_row->addLayout(buttons);
    column->addLayout(list_row, 1);
    connect(servers, &QListWidget::itemDoubleClicked, this, [this] { edit_server(servers->currentRow()); });

    auto* form = new QFormLayout;
    full_name = line_edit(page, "fullname", {});
    email = line_edit(page, "email", {});
    nick = line_edit(page, "nick", {});
    alt_nick = line_edit(page, "altnick", {});
    form->addRow(QStringLiteral("&Full name:"), full_name);
    form->addRow(QStringLiteral("E-&mail address:"), email);
    form->addRow(QStringLiteral("&Nickname:"), nick);
    form->addRow(QStringLiteral("A&lternate:"), alt_nick);
    column->addLayout(form);
    reconnect = new QCheckBox(option_label("rcod"), page);
    reconnect->setToolTip(option_tooltip("rcod"));
    reconnect->setObjectName(QStringLiteral("reconnect"));
    column->addWidget(reconnect);
    return page;
}

QWidget* SetupDialog::local_page() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    local_host = line_edit(page, "localhost", {});
    local_ip = line_edit(page, "localip", {});
    ip_from_server = new QCheckBox(option_label("ipmethod"), page);
    form->addRow(QStringLiteral("Local &host:"), local_host);
    form->addRow(QStringLiteral("&IP address:"), local_ip);
    form->addRow(ip_from_server);
    return page;
}

QWidget* SetupDialog::ident_page() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    ident_on = new QCheckBox(QStringLiteral("&Enable the ident server"), page);
    ident_on->setObjectName(QStringLiteral("identon"));
    ident_user = line_edit(page, "identuser", {});
    ident_system = line_edit(page, "identsystem", {});
    ident_port = port_box(page, "identport", 113);
    form->addRow(ident_on);
    form->addRow(QStringLiteral("&User ID:"), ident_user);
    form->addRow(QStringLiteral("&System:"), ident_system);
    form->addRow(QStringLiteral("&Port:"), ident_port);
    return page;
}

QWidget* SetupDialog::firewall_page() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    socks_on = new QCheckBox(QStringLiteral("&Use a SOCKS firewall"), page);
    socks_host = line_edit(page, "sockshost", {});
    socks_port = port_box(page, "socksport", 1080);
    socks_user = line_edit(page, "socksuser", {});
    socks_password = line_edit(page, "sockspassword", {});
    socks_password->setEchoMode(QLineEdit::Password);
    form->addRow(socks_on);
    form->addRow(QStringLiteral("&Host:"), socks_host);
    form->addRow(QStringLiteral("P&ort:"), socks_port);
    form->addRow(QStringLiteral("User &ID:"), socks_user);
    form->addRow(QStringLiteral("Pass&word:"), socks_password);
    return page;
}

// The suggested copy feeds only the full name, e-mail, first nick and ident user; every other
// field shows the stored settings unchanged.
void SetupDialog::load() {
    const Settings& s = c.settings;
    Settings suggested = s;
    fill_identity_defaults(suggested, current_account());
    full_name->setText(to_qstring(suggested.szUser));
    email->setText(to_qstring(suggested.szEmail));
    nick->setText(to_qstring(suggested.szNickName[0]));
    alt_nick->setText(to_qstring(s.szNickName[1]));
    reconnect->setChecked(s.rcod != 0);
    show_at_start->setChecked(s.pusd != 0);
    // Entries that parse_server_entry rejects get no row, so a later apply drops them from the
    // saved list.
    for (const DisplayLine& line : c.server.servers.servers)
        if (const auto entry = parse_server_entry(line.text)) add_server(*entry);
    // add_server made each new row current, so the last row stays selected when no entry equals
    // the stored host. With duplicate matches the last one wins.
    for (int i = 0; i < servers->count(); ++i)
        if (to_bytes(servers->item(i)->data(kEntryRole).toString()) == s.host) servers->setCurrentRow(i);
    local_host->setText(to_qstring(s.szLocalHost));
    local_ip->setText(to_qstring(s.szsip));
    ip_from_server->setChecked(s.ipmethod != 0);
    ident_on->setChecked(s.identserver);
    ident_user->setText(to_qstring(suggested.szUID));
    ident_system->setText(to_qstring(s.szSYSTEM));
    ident_port->setValue(s.iport);
    socks_on->setChecked(s.ufw);
    socks_host->setText(to_qstring(s.szSOCKShn));
    socks_port->setValue(s.socks_port);
    socks_user->setText(to_qstring(s.szSOCKSuid));
    socks_password->setText(to_qstring(s.szSOCKSpw));
}

// Page 0 clamps to 1 and shows the first tab; page 9 with four tabs shows the last.
void SetupDialog::open_on(int page, std::string_view reason) {
    pages->setCurrentIndex(std::clamp(page, 1, pages->count()) - 1);
    // The core names what its settings lack; the fields may hold more (the
    // suggestions for an empty identity), and the message follows them.
    const std::string in_fields = missing_in_fields();
    // A reason that names missing details is replaced by the fields' own reason and then follows
    // edits. Any other reason is shown as given and stays fixed, and an empty one hides the label.
    naming_missing = !reason.empty() && (reason == missing_details_reason(c) || reason == in_fields);
    show_reason(naming_missing ? in_fields : std::string(reason));
}

// Checks a copy of the settings, so nothing is written. Only the three identity fields and the
// selected row are taken from the widgets.
std::string SetupDialog::missing_in_fields() const {
    Settings edited = c.settings;
    edited.szUser = to_bytes(full_name->text());
    edited.szEmail = to_bytes(email->text());
    edited.szNickName[0] = to_bytes(nick->text());
    ServerTarget target;
    if (const QListWidgetItem* current = servers->currentItem())
        (void)extractserver(target, to_bytes(current->data(kEntryRole).toString()), edited.defport, [] { return 0; });
    return missing_details_reason(c, edited, target);
}

void SetupDialog::follow_missing() {
    if (naming_missing) show_reason(missing_in_fields());
}

int SetupDialog::current_page() const { return pages->currentIndex() + 1; }

// Selecting each added row makes the last one added current, which load and sort_servers rely on
// before they reselect.
void SetupDialog::add_server(const ServerEntry& entry) {
    auto* item = new QListWidgetItem(row_text(entry), servers);
    item->setData(kEntryRole, to_qstring(format_server_entry(entry)));
    servers->setCurrentItem(item);
}

// An out-of-range row is ignored. The row keeps its position and only its label and stored entry
// change.
void SetupDialog::replace_server(int row, const ServerEntry& entry) {
    QListWidgetItem* item = servers->item(row);
    if (item == nullptr) return;
    item->setText(row_text(entry));
    item->setData(kEntryRole, to_qstring(format_server_entry(entry)));
}

void SetupDialog::delete_server(int row) { delete servers->takeItem(row); }

void SetupDialog::select_server(int row) { servers->setCurrentRow(row); }

int SetupDialog::server_count() const { return servers->count(); }

// The core's order: grouped entries by group, then the rest.
void SetupDialog::sort_servers() {
    // Rows go through a temporary ServerList so the core's sortservers decides the order. Rows
    // that no longer parse are dropped when the list is rebuilt.
    ServerList list;
    for (int i = 0; i < servers->count(); ++i)
        list.servers.aline(to_bytes(servers->item(i)->data(kEntryRole).toString()), false, 0);
    sortservers(list);
    // The selection is remembered by entry text, because clear() destroys the items. If several
    // rows hold the same text, the last of them is selected afterwards.
    const QString current = servers->currentItem() ? servers->currentItem()->data(kEntryRole).toString() : QString();
    servers->clear();
    for (const DisplayLine& line : list.servers)
        if (const auto entry = parse_server_entry(line.text)) add_server(*entry);
    for (int i = 0; i < servers->count(); ++i)
        if (servers->item(i)->data(kEntryRole).toString() == current) servers->setCurrentRow(i);
}

void SetupDialog::edit_server(int row) {
    ServerEntry entry;
    // An existing row whose text fails to parse opens the dialog empty.
    if (row >= 0) {
        QListWidgetItem* item = servers->item(row);
        if (item == nullptr) return;
        if (const auto parsed = parse_server_entry(to_bytes(item->data(kEntryRole).toString()))) entry = *parsed;
    }
    ServerEntryDialog dialog(entry, this);
    // Cancelling, or leaving the host empty, changes nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.entry().host.empty()) return;
    if (row >= 0)
        replace_server(row, dialog.entry());
    else
        add_server(dialog.entry());
}

// Settings are overwritten field by field from the widgets. The server list is then rebuilt from
// the rows, replacing everything the core held.
void SetupDialog::apply() {
    Settings& s = c.settings;
    s.szUser = to_bytes(full_name->text());
    s.szEmail = to_bytes(email->text());
    s.szNickName[0] = to_bytes(nick->text());
    s.szNickName[1] = to_bytes(alt_nick->text());
    s.rcod = reconnect->isChecked() ? 1 : 0;
    s.szLocalHost = to_bytes(local_host->text());
    s.szsip = to_bytes(local_ip->text());
    s.ipmethod = ip_from_server->isChecked() ? 1 : 0;
    s.identserver = ident_on->isChecked();
    s.szUID = to_bytes(ident_user->text());
    s.szSYSTEM = to_bytes(ident_system->text());
    s.iport = ident_port->value();
    s.ufw = socks_on->isChecked();
    s.szSOCKShn = to_bytes(socks_host->text());
    s.socks_port = socks_port->value();
    s.pusd = show_at_start->isChecked() ? 1 : 0;
    s.szSOCKSuid = to_bytes(socks_user->text());
    s.szSOCKSpw = to_bytes(socks_password->text());

    ServerList& list = c.server.servers;
    list.servers.freelines();
    for (int i = 0; i < servers->count(); ++i)
        list.servers.aline(to_bytes(servers->item(i)->data(kEntryRole).toString()), false, 0);
    // Only a selected row updates host and target. With none, the previous host and target stay as
    // they were.
    if (const QListWidgetItem* current = servers->currentItem()) {
        s.host = to_bytes(current->data(kEntryRole).toString());
        (void)extractserver(c.server.target, s.host, s.defport, random_port_draw(c.frame.rng));
    }
    (void)saveorlo(s, c.profile, c.paths);
    (void)saveini(s, c.profile, c.paths);
    (void)savesocks(s, c.profile, c.paths);
    (void)saveoptions(s, c.profile, c.paths.szINI);
    (void)saveservers(list, c.profile, s.szServersFile);
}

void SetupDialog::finish(bool connect) {
    // Applying first lets missing_details_reason(c) judge the new values. It also means the
    // settings are saved even when Connect keeps the dialog open.
    apply();
    if (connect) {
        if (const std::string missing = missing_details_reason(c); !missing.empty()) {
            // The first tab holds the identity fields and the server list, where these details are
            // filled in.
            pages->setCurrentIndex(0);
            show_reason(missing);
            // Set after show_reason, so from now on every edit re-checks the fields.
            naming_missing = true;
            return;
        }
    }
    // Reached by OK without any check, so OK closes even with details missing.
    connect_now = connect;
    accept();
}

void SetupDialog::show_reason(std::string_view reason) {
    reason_label->setText(to_qstring(reason));
    // An empty reason hides the label, which is how the message disappears once follow_missing
    // finds nothing missing.
    reason_label->setVisible(!reason.empty());
}

QString SetupDialog::reason() const { return reason_label->isVisible() ? reason_label->text() : QString(); }

ServerEntryDialog::ServerEntryDialog(const ServerEntry& e, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("IRC Server"));
    auto* form = new QFormLayout(this);
    description = line_edit(this, "description", e.description);
    host = line_edit(this, "host", e.host);
    // A new entry, or one without ports, starts with 6667.
    ports = line_edit(this, "ports", e.ports.empty() ? std::string_view("6667") : std::string_view(e.ports));
    password = line_edit(this, "password", e.password);
    password->setEchoMode(QLineEdit::Password);
    group = line_edit(this, "group", e.group);
    form->addRow(QStringLiteral("&Description:"), description);
    form->addRow(QStringLiteral("IRC &Server:"), host);
    form->addRow(QStringLiteral("&Port(s):"), ports);
    form->addRow(QStringLiteral("Pass&word:"), password);
    form->addRow(QStringLiteral("&Group:"), group);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

// Every field except the password is trimmed, so a password may keep its spaces.
ServerEntry ServerEntryDialog::entry() const {
    ServerEntry e;
    e.host = to_bytes(host->text().trimmed());
    // With the description left blank, the host serves as the label, so rows never show an empty
    // label.
    e.description = description->text().trimmed().isEmpty() ? e.host : to_bytes(description->text().trimmed());
    e.ports = to_bytes(ports->text().trimmed());
    e.password = to_bytes(password->text());
    e.group = to_bytes(group->text().trimmed());
    return e;
}

} // namespace orlo::qt
