/*
 * Makes C++ classes known to QML from outside, through one small wrapper struct for each, so that
 * QML can use objects which C++ built and goes on owning. A slot per class, istanza, holds the
 * pointer. When an engine first needs a singleton it calls the wrapper's create, which goes
 * through crea to read the slot and fix the ownership. The slots belong to the process, not to an
 * engine, so a second engine receives the same object. Two wrappers are anonymous and have neither
 * create nor a slot to read: they only describe a type.
 */
#pragma once

// The process's services as QML singletons: each `create` hands QML the
// object the composition root made (registered before any engine asks).
#include "aggiornamenti/aggiornamenti.h"
#include "aggiunte/aggiunte.h"
#include "archivio/archivio.h"
#include "archivio/in_linea.h"
#include "aspetto/aspetto.h"
#include "controlli/modo_fuoco.h"
#include "figure/cache_figure.h"
#include "impostazioni/assistenza.h"
#include "impostazioni/scelte_aggiornamenti.h"
#include "impostazioni/qualita_streaming.h"
#include "impostazioni/scelte_aspetto.h"
#include "impostazioni/scelte_locali.h"
#include "impostazioni/scelte_senza_rete.h"
#include "impostazioni/scelte_suono.h"
#include "impostazioni/dati_scheda_account.h"
#include "locali/locali.h"
#include "menu/azioni_brano.h"
#include "player/lettore.h"
#include "prova/ganci_guscio.h"
#include "radio/radio.h"
#include "schermi/accesso.h"
#include "schermi/avvio.h"
#include "sistema/sistema.h"
#include "stato/riduci_trasparenza.h"
#include "stato/stato.h"
#include "telecomando/telecomando.h"
#include "tv/frecce_tv.h"
#include "tv/notte_tv.h"

#include <QJSEngine>
#include <QtQml/qqml.h>

// A declaration is enough here, since the create functions take the engine by pointer and ignore
// it.
class QQmlEngine;

namespace serviziQml {
// One pointer for each exact type T, null until assigned. Being inline, it is the same variable in
// every source file that includes this header. A pointer stored under a base class fills another
// slot: crea<Lettore> reads istanza<Lettore> and nothing else. The slot owns nothing and is not
// cleared when its object is destroyed, so the object has to outlive the engines that use it.
template<typename T>
inline T *istanza = nullptr;

template<typename T>
T *crea()
{
    // Q_ASSERT_X is active in debug builds and compiled out when QT_NO_DEBUG is defined.
    Q_ASSERT_X(istanza<T>, "serviziQml::crea", "service not registered before the QML engine asked for it");
    // An engine otherwise takes ownership of what a singleton factory returns and deletes it on
    // its own destruction, while C++ still holds the object. Repeating the call for another engine
    // changes nothing.
    QJSEngine::setObjectOwnership(istanza<T>, QJSEngine::CppOwnership);
    return istanza<T>;
}
} // namespace serviziQml

// The pattern the other singletons follow. The struct is never instantiated: it carries the
// registration macros and the factory. Its name needs the suffix because Lettore is already taken
// by the class, while QML sees the name given in QML_NAMED_ELEMENT.
struct LettoreQml
{
    // Q_GADGET lets moc read the macros below without making this a QObject. It leaves the access
    // private, so the public label before create is needed for the registration to reach the
    // factory.
    Q_GADGET
    QML_FOREIGN(Lettore)
    QML_NAMED_ELEMENT(Lettore)
    QML_SINGLETON
public:
    // The name, the static form and the two parameter types are what Qt looks for in a singleton's
    // factory; with another signature it would not be used.
    static Lettore *create(QQmlEngine *, QJSEngine *) { return serviziQml::crea<Lettore>(); }
};

struct StatoQml
{
    Q_GADGET
    QML_FOREIGN(Stato)
    QML_NAMED_ELEMENT(Stato)
    QML_SINGLETON
public:
    static Stato *create(QQmlEngine *, QJSEngine *) { return serviziQml::crea<Stato>(); }
};

// A forward declaration of Archivio, as in avvio.h, would not do here: crea converts the pointer
// to QObject*, which takes the complete class.
struct ArchivioQml
{
    Q_GADGET
    QML_FOREIGN(Archivio)
    QML_NAMED_ELEMENT(Archivio)
    QML_SINGLETON
public:
    static Archivio *create(QQmlEngine *, QJSEngine *) { return serviziQml::crea<Archivio>(); }
};

struct InLineaQml
{
    Q_GADGET
    QML_FOREIGN(InLinea)
    QML_NAMED_ELEMENT(InLinea)
    QML_SINGLETON
public:
    static InLinea *create(QQmlEngine *, QJSEngine *) { return serviziQml::crea<InLinea>(); }
};

struct LocaliQml
{
    Q_GADGET
    QML_FOREIGN(Locali)
    QML_NAMED_ELEMENT(Locali)
    QML_SINGLETON
public:
    static Locali *create(QQmlEngine *, QJSEngine *) { return serviziQml::crea<Locali>(); }
};

// Avvio cannot be built by QML, as its constructor requires a ServiziAvvio full of references. QML
// can call riprova, tokenDaQml and esciDaQml, but not the coroutines behind them, which are not
// invokable.
struct AvvioQml
{
    Q_GADGET
    QML_FOREIGN(Avvio)
    QML_NAMED_ELEMENT(Avvio)
    QML_SINGLETON
public:
    static Avvio *create(QQmlEngine *, QJSEngine *) { return serviziQml::crea<Avvio>(); }
};

struct AspettoQml
{
    Q_GADGET
    QML_FOREIGN(Aspetto)
    QML_NAMED_ELEMENT(Aspetto)
    QML_SINGLETON
public:
    static Aspetto *create(QQmlEngine *, QJSEngine *) { return serviziQml::crea<Aspetto>(); }
};

struct PiattaformaQml
{
    Q_GADGET
    QML_FOREIGN(Piattaforma)
    QML_NAMED_ELEMENT(Piattaforma)
    QML_SINGLETON
public:
    static Piattaforma *create(QQmlEngine *, QJSEngine *) { return serviziQml::crea<Piattaforma>(); }
};

// Anonymous: QML can use such an object when another one hands it over, with its properties and
// invokable methods, but has no name to create it by. The constructor needs an Sso and a callback,
// which QML could not supply.
struct ModuloCredenzialiQml
{
    Q_GADGET
    QML_FOREIGN(ModuloCredenziali)
    QML_ANONYMOUS
};

struct AccessoQml
{
    Q_GADGET
    QML_FOREIGN(Accesso)
    QML_NAMED_ELEMENT(Accesso)
    QML_SINGLETON
public:
    static Accesso *create(QQmlEngine *, QJSEngine *) { return serviziQml::crea<Accesso>(); }
};

struct TelecomandoQml
{
    Q_GADGET
    QML_FOREIGN(Telecomando)
    QML_NAMED_ELEMENT(Telecomando)
    QML_SINGLETON
public:
    static Telecomando *create(QQmlEngine *, QJSEngine *) { return serviziQml::crea<Telecomando>(); }
};

// As with the other singletons, the object must live in the thread of the engine that uses it.
struct RadioQml
{
    Q_GADGET
    QML_FOREIGN(Radio)
    QML_NAMED_ELEMENT(Radio)
    QML_SINGLETON
public:
    static Radio *create(QQmlEngine *, QJSEngine *) { return serviziQml::crea<Radio>(); }
};

struct ModoFuocoQml
{
    Q_GADGET
    QML_FOREIGN(ModoFuoco)
    QML_NAMED_ELEMENT(ModoFuoco)
    QML_SINGLETON
public:
    static ModoFuoco *create(QQmlEngine *, QJSEngine *) { return serviziQml::crea<ModoFuoco>(); }
};

struct RiduciTrasparenzaQml
{
    Q_GADGET
    QML_FOREIGN(RiduciTrasparenza)
    QML_NAMED_ELEMENT(RiduciTrasparenza)
    QML_SINGLETON
public:
    static RiduciTrasparenza *create(QQmlEngine *, QJSEngine *) { return serviziQml::crea<RiduciTrasparenza>(); }
};

// The string in QML is the contract: changing the QML_NAMED_ELEMENT argument breaks the QML files
// that use the name, while renaming the struct does not affect them.
struct GanciGuscioQml
{
    Q_GADGET
    QML_FOREIGN(GanciGuscio)
    QML_NAMED_ELEMENT(GanciGuscio)
    QML_SINGLETON
public:
    static GanciGuscio *create(QQmlEngine *, QJSEngine *) { return serviziQml::crea<GanciGuscio>(); }
};

struct CacheFigureQml
{
    Q_GADGET
    QML_FOREIGN(CacheFigure)
    QML_NAMED_ELEMENT(CacheFigure)
    QML_SINGLETON
public:
    static CacheFigure *create(QQmlEngine *, QJSEngine *) { return serviziQml::crea<CacheFigure>(); }
};

struct AssistenzaQml
{
    Q_GADGET
    QML_FOREIGN(Assistenza)
    QML_NAMED_ELEMENT(Assistenza)
    QML_SINGLETON
public:
    static Assistenza *create(QQmlEngine *, QJSEngine *) { return serviziQml::crea<Assistenza>(); }
};

struct QualitaStreamingQml
{
    Q_GADGET
    QML_FOREIGN(QualitaStreaming)
    QML_NAMED_ELEMENT(QualitaStreaming)
    QML_SINGLETON
public:
    static QualitaStreaming *create(QQmlEngine *, QJSEngine *) { return serviziQml::crea<QualitaStreaming>(); }
};

struct ScelteAspettoQml
{
    Q_GADGET
    QML_FOREIGN(ScelteAspetto)
    QML_NAMED_ELEMENT(ScelteAspetto)
    QML_SINGLETON
public:
    static ScelteAspetto *create(QQmlEngine *, QJSEngine *) { return serviziQml::crea<ScelteAspetto>(); }
};

struct ScelteSuonoQml
{
    Q_GADGET
    QML_FOREIGN(ScelteSuono)
    QML_NAMED_ELEMENT(ScelteSuono)
    QML_SINGLETON
public:
    static ScelteSuono *create(QQmlEngine *, QJSEngine *) { return serviziQml::crea<ScelteSuono>(); }
};

struct ScelteSenzaReteQml
{
    Q_GADGET
    QML_FOREIGN(ScelteSenzaRete)
    QML_NAMED_ELEMENT(ScelteSenzaRete)
    QML_SINGLETON
public:
    static ScelteSenzaRete *create(QQmlEngine *, QJSEngine *) { return serviziQml::crea<ScelteSenzaRete>(); }
};

struct ScelteLocaliQml
{
    Q_GADGET
    QML_FOREIGN(ScelteLocali)
    QML_NAMED_ELEMENT(ScelteLocali)
    QML_SINGLETON
public:
    static ScelteLocali *create(QQmlEngine *, QJSEngine *) { return serviziQml::crea<ScelteLocali>(); }
};

struct DatiSchedaAccountQml
{
    Q_GADGET
    QML_FOREIGN(DatiSchedaAccount)
    QML_NAMED_ELEMENT(DatiSchedaAccount)
    QML_SINGLETON
public:
    static DatiSchedaAccount *create(QQmlEngine *, QJSEngine *) { return serviziQml::crea<DatiSchedaAccount>(); }
};

struct AzioniBranoQml
{
    Q_GADGET
    QML_FOREIGN(AzioniBrano)
    QML_NAMED_ELEMENT(AzioniBrano)
    QML_SINGLETON
public:
    static AzioniBrano *create(QQmlEngine *, QJSEngine *) { return serviziQml::crea<AzioniBrano>(); }
};

struct AggiunteQml
{
    Q_GADGET
    QML_FOREIGN(Aggiunte)
    QML_NAMED_ELEMENT(Aggiunte)
    QML_SINGLETON
public:
    static Aggiunte *create(QQmlEngine *, QJSEngine *) { return serviziQml::crea<Aggiunte>(); }
};

// Registered without a name, like ModuloCredenziali, so no slot has to be filled for it.
struct FonteAggiornamentiQml
{
    Q_GADGET
    QML_FOREIGN(FonteAggiornamenti)
    QML_ANONYMOUS
};

struct AggiornamentiQml
{
    Q_GADGET
    QML_FOREIGN(Aggiornamenti)
    QML_NAMED_ELEMENT(Aggiornamenti)
    QML_SINGLETON
public:
    static Aggiornamenti *create(QQmlEngine *, QJSEngine *) { return serviziQml::crea<Aggiornamenti>(); }
};

struct ScelteAggiornamentiQml
{
    Q_GADGET
    QML_FOREIGN(ScelteAggiornamenti)
    QML_NAMED_ELEMENT(ScelteAggiornamenti)
    QML_SINGLETON
public:
    static ScelteAggiornamenti *create(QQmlEngine *, QJSEngine *) { return serviziQml::crea<ScelteAggiornamenti>(); }
};

struct FrecceTvQml
{
    Q_GADGET
    QML_FOREIGN(FrecceTv)
    QML_NAMED_ELEMENT(FrecceTv)
    QML_SINGLETON
public:
    static FrecceTv *create(QQmlEngine *, QJSEngine *) { return serviziQml::crea<FrecceTv>(); }
};

// A further service needs its full header included above, a wrapper like this one, and its istanza
// slot assigned before QML first uses the name.
struct NotteTvQml
{
    Q_GADGET
    QML_FOREIGN(NotteTv)
    QML_NAMED_ELEMENT(NotteTv)
    QML_SINGLETON
public:
    static NotteTv *create(QQmlEngine *, QJSEngine *) { return serviziQml::crea<NotteTv>(); }
};
