#pragma once

#include "sistema/inibizione_sonno.h"
#include "sistema/mpris.h"

#include <QDBusConnection>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <functional>

class Brano;
class CacheFigure;
class Lettore;

// The program as a citizen of a Linux desktop: media keys and sound menus
// (MPRIS), no sleep while audio plays, files opened from outside.
class IntegrazioneDesktop : public QObject
{
    Q_OBJECT

public:
    struct Servizi
    {
        Lettore &lettore;
        CacheFigure &figure;
        std::function<void(const QString &)> avviso;
        QString cartellaCopertine; // where embedded pictures of opened files go
        std::function<void()> alza;
        std::function<void()> esci;
    };

    IntegrazioneDesktop(Servizi servizi, QDBusConnection sessione, QDBusConnection sistema,
                        QObject *parent = nullptr);

    // Plays the files and folders of a command line (a desktop entry's %U,
    // a second start) as a new queue; says what could not be opened. A newer
    // request takes over from one still reading its files.
    QCoro::Task<> apri(QStringList argomenti);

    Mpris &mpris() { return _mpris; }
    InibizioneSonno &inibizione() { return _inibizione; }

signals:
    void aperti(); // a request of apri() has finished

private:
    Mpris::Ganci ganciMpris();
    QString fileCopertina(const Brano &brano);
    QCoro::Task<> scaricaCopertina(QString sorgente);
    void suonaAperti(const QList<std::shared_ptr<Brano>> &brani);

    Servizi _s;
    QSet<QString> _copertineChieste; // before the MPRIS object, which asks for covers at once
    quint64 _generazione = 0;
    Mpris _mpris;
    InibizioneSonno _inibizione;
};
