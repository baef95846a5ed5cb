#pragma once
// One Ledgerly per desktop session. The first program to start owns the session-bus name
// org.ledgerly.Ledgerly and takes documents over it (method Open with a list of absolute paths
// on the object /org/ledgerly/Ledgerly); a later start that names documents hands them to it and
// ends, so a document opened from the file manager joins the program already running. Without
// a session bus every start runs on its own.
#include <QObject>
#include <QStringList>
#include <functional>

namespace ledgerly {

class SessionInstance : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.ledgerly.Ledgerly")
public:
    static constexpr const char* kService = "org.ledgerly.Ledgerly";
    static constexpr const char* kPath = "/org/ledgerly/Ledgerly";

    enum class Role {
        Alone,       // no session bus, or the name is another program's and nothing was handed
        First,       // this program owns the name and takes documents over it
        HandedOver,  // the running program took the documents: this one ends
    };

    using Opener = std::function<void(const QStringList& paths)>;

    explicit SessionInstance(QObject* parent = nullptr);
    ~SessionInstance() override;

    // Claims the name; when another program holds it and documents are given (absolute
    // paths), hands them over instead. Call once, before the event loop runs.
    Role start(const QStringList& documents);

    // Who opens the documents that arrive; those arriving before it is set wait for it. They
    // are opened from the event loop once no modal dialog is open, never inside the call.
    void setOpener(Opener open);

public slots:
    void Open(const QStringList& paths);

private:
    void deliver();

    Opener open_;
    QStringList pending_;
    bool registered_ = false;
};

// True when a session bus is there to ask: its address is set, or the session's standard
// socket $XDG_RUNTIME_DIR/bus exists (nothing is ever launched to make one).
bool sessionBusAvailable();

}  // namespace ledgerly
