#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// Where the shell is: the section shown, the open playlist, the search flow
// and what going back means. The QML shell owns the page navigator: it puts
// there the page `sostituisciPagine` names and tells this object how many
// pages are stacked (`profondita`) and whether the layout is wide.
class StatoGuscio : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int indicePagina READ indicePagina NOTIFY paginaCambiata)
    Q_PROPERTY(QString playlistAperta READ playlistAperta NOTIFY paginaCambiata)
    Q_PROPERTY(int paginaRitorno READ paginaRitorno NOTIFY paginaCambiata)
    Q_PROPERTY(bool ricercaConCampo READ ricercaConCampo NOTIFY paginaCambiata)
    Q_PROPERTY(int scheda READ scheda NOTIFY paginaCambiata)
    Q_PROPERTY(QString query READ query NOTIFY queryCambiata)
    Q_PROPERTY(QString testoCampo READ testoCampo NOTIFY testoCampoCambiato)
    Q_PROPERTY(bool largo READ largo WRITE impostaLargo NOTIFY largoCambiato)
    Q_PROPERTY(int profondita READ profondita WRITE impostaProfondita NOTIFY profonditaCambiata)
    Q_PROPERTY(QVariantList sezioni READ sezioniQml CONSTANT)
    Q_PROPERTY(QVariantList schede READ schedeQml CONSTANT)
    Q_PROPERTY(int primaDellaLibreria READ primaDellaLibreria CONSTANT)
    Q_PROPERTY(int vociDellaLibreria READ vociDellaLibreria CONSTANT)

public:
    using QObject::QObject;

    int indicePagina() const { return _indicePagina; }
    QString playlistAperta() const { return _playlistAperta; }
    int paginaRitorno() const { return _paginaRitorno; }
    // The search page was opened from the tab bar and carries its own field.
    bool ricercaConCampo() const { return _ricercaConCampo; }
    int scheda() const;
    QString query() const { return _query; }
    QString testoCampo() const { return _testoCampo; }
    bool largo() const { return _largo; }
    void impostaLargo(bool largo);
    int profondita() const { return _profondita; }
    void impostaProfondita(int profondita);

    static QVariantList sezioniQml();
    static QVariantList schedeQml();
    static int primaDellaLibreria();
    static int vociDellaLibreria();
    Q_INVOKABLE static QString etichetta(int indicePagina);
    Q_INVOKABLE static int paginaDiScheda(int scheda);
    Q_INVOKABLE static QString nomeProfilo(const QString &nome);
    Q_INVOKABLE static QString inizialeProfilo(const QString &nome);

    Q_INVOKABLE void _vai(int indice);
    Q_INVOKABLE void _apriPlaylist(const QString &id);
    // The sidebar field's change handler.
    Q_INVOKABLE void _cerca(const QString &testo);
    // Field and query together, page unchanged: a recent search chosen, or
    // the narrow search page's own field.
    Q_INVOKABLE void _scegliRicerca(const QString &testo);
    Q_INVOKABLE void _svuotaRicerca();
    Q_INVOKABLE void _ricercaTelefono();
    // As typing into the search field the layout shows: the sidebar's on the
    // wide layout; on the narrow one the search page's own, opened first.
    Q_INVOKABLE void digitaRicerca(const QString &testo);
    // A back request: a stacked page closes, a section goes Home, Home closes
    // the application.
    Q_INVOKABLE void indietro();

signals:
    // Replace the whole page stack with the page of `indice` (a section,
    // -1 for the open playlist, -2 for search).
    void sostituisciPagine(int indice);
    void chiudiPagina();
    void chiudiApplicazione();

    void paginaCambiata();
    void queryCambiata();
    void testoCampoCambiato();
    void largoCambiato();
    void profonditaCambiata();

private:
    void mettiPagina(int indice, const QString &playlist, bool conCampo);
    void mettiQuery(const QString &testo);

    int _indicePagina = 0;
    QString _playlistAperta;
    int _paginaRitorno = 0;
    bool _ricercaConCampo = false;
    QString _query;
    QString _testoCampo;
    bool _largo = true;
    int _profondita = 1;
};
