#pragma once

#include "tv/geometria_tv.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QPropertyAnimation>
#include <QQuickItem>

#include <functional>
#include <optional>

class QKeyEvent;
class QQuickWindow;

// Arrow-key focus movement on a television: the nearest control in the
// pressed direction, by where the controls are on screen. The rules are
// geometriaTv's; this finds the items and moves the focus.
//
// A search space ("scope") is an item with `scopoTv: true` (a page of a
// navigator, the shell, now playing, the night page), a popup, or the
// window's root.
class FrecceTv : public QObject
{
    Q_OBJECT
    // The page area of the television shell (nelContenuto); null without one.
    Q_PROPERTY(QQuickItem *contenuto READ contenuto WRITE impostaContenuto NOTIFY contenutoCambiato)
    // Called with the focused item when up finds nothing; answers whether it
    // moved the focus. Empty without a shell.
    Q_PROPERTY(QJSValue suInCima READ suInCima WRITE impostaSuInCima NOTIFY suInCimaCambiato)

public:
    // `registro`: the process's trace slot, empty unless a self-test runs.
    explicit FrecceTv(std::function<void(const QString &)> &registro, QObject *parent = nullptr);

    // The root key handler's part: true when the key was used.
    bool frecceTv(QQuickItem *nodo, const QKeyEvent &evento);

    Q_INVOKABLE QQuickItem *cercaTv(QQuickItem *nodo, int tasto) const;
    Q_INVOKABLE QQuickItem *primoTv(QQuickItem *scopo) const;
    Q_INVOKABLE bool perso(QQuickItem *nodo) const;
    Q_INVOKABLE static QString testoDi(QQuickItem *nodo);
    // Scrolls a focused control into view.
    Q_INVOKABLE void mostra(QQuickItem *nodo, bool inContenuto);
    // After a page is pushed on `navigatore` (OsservaFuocoTv): once the page
    // is drawn, a lost focus goes to its top-left control.
    Q_INVOKABLE void sistema(QQuickItem *navigatore);
    // Hands the focus on before `nodo` goes away: below, else above.
    Q_INVOKABLE bool passaOltre(QQuickItem *nodo);

    // The outermost scope now: the topmost popup, else the window's root.
    static QQuickItem *radice(const QQuickWindow &finestra);
    static std::optional<geometriaTv::Direzione> direzione(int tasto);

    QQuickItem *contenuto() const { return _contenuto; }
    void impostaContenuto(QQuickItem *contenuto);
    QJSValue suInCima() const { return _suInCima; }
    void impostaSuInCima(const QJSValue &f);

signals:
    void contenutoCambiato();
    void suInCimaCambiato();

private:
    bool nelContenuto(QQuickItem *nodo) const;
    bool chiamaSuInCima(QQuickItem *nodo);
    void registra(const QString &riga) const;
    void controllaDopo(QQuickWindow *finestra);
    void scorri(QQuickItem *lista, const char *proprieta, double valore);

    std::function<void(const QString &)> &_registro;
    QPointer<QQuickItem> _contenuto;
    QJSValue _suInCima;
    QPointer<QPropertyAnimation> _orizzontale;
    QPointer<QPropertyAnimation> _verticale;
};
