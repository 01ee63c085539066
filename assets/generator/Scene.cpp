#include "assets/generator/Scene.h"

#include <array>
#include <string>
#include <vector>

#include "assets/generator/Node.h"
#include "game/TablasDelJuego.h"

// The game's names and thresholds come from its own tables (game/TablasDelJuego.h): what is
// written here is only how the scene looks and reads.
namespace escena {

namespace {

using juegoquiz::kDificultades;
using juegoquiz::kLogros;
using juegoquiz::kPorBanda;
using juegoquiz::kPreguntas;
using juegoquiz::nombrePorPregunta;
using juegoquiz::primeraDeBanda;

// ---- Palette ----
constexpr Color kFondo{0.09f, 0.11f, 0.20f};
constexpr Color kFondoPregunta{0.11f, 0.14f, 0.26f};
constexpr Color kBarra{0.14f, 0.17f, 0.32f};
constexpr Color kBoton{0.26f, 0.47f, 0.86f};
constexpr Color kBotonSuave{0.22f, 0.27f, 0.46f};
constexpr Color kPeligro{0.86f, 0.30f, 0.32f};
constexpr Color kVerde{0.28f, 0.78f, 0.45f};
constexpr Color kRojo{0.93f, 0.33f, 0.33f};
constexpr Color kOro{0.98f, 0.78f, 0.22f};
constexpr Color kGris{0.55f, 0.58f, 0.66f};
constexpr Color kBlanco{1, 1, 1};
constexpr Color kTextoSuave{0.80f, 0.84f, 0.95f};
constexpr Color kVelo{0, 0, 0, 0.62f};
constexpr Color kCaja{0.16f, 0.20f, 0.36f};
constexpr Color kInvisible{1, 1, 1, 0};

constexpr float kAncho = 540;
constexpr float kAltoPantalla = 890;  // below the 70-pixel top bar

// What the bands are called on screen, in band order.
constexpr std::array<const char*, juegoquiz::kBandas> kTitulosDeBanda{
    "Principiante", "Normal", "Difícil", "Muy difícil", "Fanático"};

// How each achievement reads in the list, in kLogros order. A band's detail follows
// "Las 25"; an opening threshold's says its stars.
struct TextoDeLogro {
  const char* titulo;
  const char* detalleDeBanda;
};
constexpr std::array<TextoDeLogro, kLogros.size()> kTextosDeLogro{{
    {"Principiante perfecto", " preguntas de principiante bien"},
    {"Normal perfecto", " preguntas de normal bien"},
    {"Difícil perfecto", " preguntas de difícil bien"},
    {"Muy difícil perfecto", " de muy difícil bien"},
    {"Fanático perfecto", " preguntas de fanático bien"},
    {"Nivel normal", nullptr},
    {"Nivel difícil", nullptr},
    {"Nivel muy difícil", nullptr},
    {"Nivel fanático", nullptr},
}};

std::string detalleDeLogro(std::size_t i) {
  const juegoquiz::Logro& logro = kLogros[i];
  if (logro.banda != juegoquiz::kSinBanda)
    return "Las " + std::to_string(kPorBanda) + kTextosDeLogro[i].detalleDeBanda;
  return "Llega a " + std::to_string(logro.estrellas) + " estrellas";
}

// "20, 40, 60 y 100": the stars that open the bands after the first.
std::string umbralesDeBanda() {
  std::string texto;
  for (std::size_t b = 1; b < kDificultades.size(); ++b) {
    if (b > 1) texto += b + 1 == kDificultades.size() ? " y " : ", ";
    texto += std::to_string(kDificultades[b].estrellas);
  }
  return texto;
}

// "Brisquel Quiz" for "com.Pellovant.Brisquel": the app's name is the end of its package.
std::string nombreDeApp(std::string_view paquete) {
  return std::string(paquete.substr(paquete.rfind('.') + 1)) + " Quiz";
}

const std::string kMenu(juegoquiz::kMenuPrincipal);
const std::string kSelector(juegoquiz::kSelectorDeDificultad);

class Constructor {
 public:
  explicit Constructor(const contenido::Contenido& c) : contenido_(c) {}

  json construir() {
    gestores();
    lienzo();
    miniJuego();
    panelLogros();
    plantillas();
    return {{"scene", std::string(juegoquiz::kNombreEscena)},
            {"canvas", {kAncho, 960}},
            {"objects", objetos_},
            {"templates", plantillas_}};
  }

 private:
  void poner(const Nodo& n) { objetos_.push_back(n.json_()); }
  void plantilla(const Nodo& n) { plantillas_.push_back(n.json_()); }

  // A button with a rounded face and its caption.
  Nodo boton(const std::string& nombre, const std::string& padre, std::initializer_list<float> r,
             const std::string& texto, json llamadas, Color c = kBoton, bool atras = false) {
    Nodo n(nombre, padre, r);
    n.imagen("roundrect", c, true, 14)
        .texto(texto, 24, kBlanco, "center", true)
        .boton(std::move(llamadas), atras);
    return n;
  }

  // A modal panel: a veil over the whole canvas that swallows taps, a box, a message and
  // one or two buttons.
  void modal(const std::string& nombre, const std::string& titulo, const std::string& mensaje,
             json aceptar, const std::string& textoAceptar, bool conCancelar, Color colorAceptar) {
    poner(Nodo(nombre, "Canvas", {0, 0, kAncho, 960}).oculto().imagen("rect", kVelo));
    poner(Nodo(nombre + "Caja", nombre, {50, 300, 440, 340}).imagen("roundrect", kCaja, true, 20));
    poner(Nodo(nombre + "Titulo", nombre + "Caja", {20, 20, 400, 50})
              .texto(titulo, 28, kOro, "center", true));
    poner(
        Nodo(nombre + "Mensaje", nombre + "Caja", {20, 80, 400, 140}).texto(mensaje, 22, kBlanco));
    json cerrar = json::array({activar(nombre, false)});
    if (conCancelar) {
      poner(boton(nombre + "Aceptar", nombre + "Caja", {230, 250, 190, 64}, textoAceptar,
                  std::move(aceptar), colorAceptar));
      poner(boton(nombre + "Cancelar", nombre + "Caja", {20, 250, 190, 64}, "Cancelar", cerrar,
                  kBotonSuave, true));
    } else {
      aceptar.insert(aceptar.begin(), cerrar[0]);
      poner(boton(nombre + "Aceptar", nombre + "Caja", {120, 250, 200, 64}, textoAceptar,
                  std::move(aceptar), colorAceptar, true));
    }
  }

  void gestores() {
    json campos = {
        {"EstrellasGanadasText", "EstrellasGanadasText"},
        {"EstrellasPerdidasText", "EstrellasPerdidasText"},
        {"CanvasMiniJuego", "CanvasMiniJuego"},
        {"PanelLogros", "PanelLogros"},
        {"PanelNoHayEstrellasParaRecuperar", "PanelNoHayEstrellasParaRecuperar"},
        {"PanelFaltanEstrellas", "PanelFaltanEstrellas"},
        {"PanelJuegoCompletado", "PanelJuegoCompletado"},
        {"Canvas", "Canvas"},
    };
    for (const juegoquiz::PantallaRecordada& p : juegoquiz::kPantallasRecordadas)
      campos[std::string(p.nombre)] = std::string(p.nombre);
    for (const juegoquiz::Dificultad& b : kDificultades) {
      if (b.abierta.empty()) continue;
      campos[std::string(b.abierta)] = std::string(b.abierta);
      campos[std::string(b.cerrada)] = std::string(b.cerrada);
    }
    for (int n = 1; n <= kPreguntas; ++n) {
      for (const juegoquiz::NombreConNumero* parte :
           {&juegoquiz::kPalomaCorrecto, &juegoquiz::kPalomaIncorrecto, &juegoquiz::kDetallada,
            &juegoquiz::kTarjeta, &juegoquiz::kBloqueadaCorrecto,
            &juegoquiz::kBloqueadaIncorrecto}) {
        const std::string nombre = nombrePorPregunta(*parte, n);
        campos[nombre] = nombre;
      }
    }
    poner(Nodo("GameManager", "", {0, 0, 0, 0})
              .componente("GameManager", campos)
              .componente("CargarYGuardar"));
    poner(Nodo("SoundsManager", "", {0, 0, 0, 0})
              .componente("SoundsManager", {{"SonidoBotonPrebaf", "SonidoBotonPrebaf"},
                                            {"SonidoPremioPrefab", "SonidoPremioPrefab"}}));
    poner(Nodo("MasJuegos", "", {0, 0, 0, 0}).componente("MasJuegosScript", {{"Android", true}}));
  }

  void lienzo() {
    poner(Nodo("Canvas", "", {0, 0, kAncho, 960}).imagen("rect", kFondo));
    menu();
    selector();
    for (int b = 0; b < juegoquiz::kBandas; ++b) pantallaDeBanda(b);
    barraSuperior();
    modal("PanelFaltanEstrellas", "Te faltan estrellas",
          "Responde bien más preguntas para abrir este nivel: " + umbralesDeBanda() +
              " estrellas abren los niveles siguientes.",
          json::array(), "Aceptar", false, kBoton);
    modal("PanelNoHayEstrellasParaRecuperar", "Nada que recuperar",
          "No has perdido ninguna estrella. ¡Sigue así!", json::array(), "Aceptar", false, kBoton);
    modal("PanelConfirmarBorrar", "¿Borrar la partida?",
          "Perderás todas tus estrellas, respuestas y logros. No se puede deshacer.",
          json::array({llamar("GameManager", "GameManager", "BorrarPartida")}), "Borrar", true,
          kPeligro);
    masJuegos();
    modal("PanelJuegoCompletado", "¡Juego completado!",
          "Has conseguido " + std::to_string(juegoquiz::kEstrellasJuegoCompletado) +
              " estrellas. ¡Eres un auténtico fanático del saber!",
          json::array({llamar("GameManager", "GameManager", "DestruirPantallaJuegoCompletado")}),
          "Cerrar", false, kVerde);
  }

  void barraSuperior() {
    poner(Nodo("BarraSuperior", "Canvas", {0, 0, kAncho, 70}).imagen("rect", kBarra));
    poner(Nodo("IconoEstrellasGanadas", "BarraSuperior", {18, 16, 38, 38})
              .imagen("star", kOro, false));
    poner(Nodo("EstrellasGanadasText", "BarraSuperior", {64, 10, 110, 50})
              .texto("0", 28, kBlanco, "left", true));
    poner(Nodo("IconoEstrellasPerdidas", "BarraSuperior", {180, 16, 38, 38})
              .imagen("star", kGris, false));
    poner(Nodo("EstrellasPerdidasText", "BarraSuperior", {226, 10, 110, 50})
              .texto("0", 28, kTextoSuave, "left", true));
    poner(Nodo("BarraTitulo", "BarraSuperior", {330, 10, 190, 50})
              .texto(contenido_.titulo, 24, kOro, "right", true));
  }

  void menu() {
    poner(Nodo(kMenu, "Canvas", {0, 70, kAncho, kAltoPantalla}).imagen("rect", kFondo));
    poner(Nodo("MenuTitulo", kMenu, {20, 30, 500, 90})
              .texto(contenido_.titulo, 56, kOro, "center", true));
    // The title answers taps without looking like a button: the hidden full unlock.
    poner(Nodo("MenuTituloSecreto", kMenu, {20, 30, 500, 90})
              .imagen("rect", kInvisible)
              .boton(json::array(
                  {llamar("GameManager", "GameManager", "DesbloquearTodasLasEstrellas")})));
    poner(Nodo("MenuSubtitulo", kMenu, {20, 120, 500, 40})
              .texto(std::to_string(kPreguntas) + " preguntas en " +
                         std::to_string(juegoquiz::kBandas) + " niveles",
                     22, kTextoSuave));
    const std::string sonido = "SoundsManager";
    auto conSonido = [&](json llamadas) {
      llamadas.insert(llamadas.begin(), llamar(sonido, "SoundsManager", "IniciarSonidoBoton"));
      return llamadas;
    };
    float y = 200;
    auto fila = [&](const char* nombre, const char* texto, json llamadas, Color c = kBoton) {
      poner(boton(nombre, kMenu, {80, y, 380, 66}, texto, conSonido(std::move(llamadas)), c));
      y += 82;
    };
    fila("BotonJugar", "Jugar", json::array({activar(kSelector, true), activar(kMenu, false)}),
         kVerde);
    fila("BotonLogros", "Logros",
         json::array({activar("ListaLogros", true),
                      llamar("PanelLogros", "LogrosScript", "ComprobarLosLogrosEnLAUI")}));
    fila("BotonRecuperarEstrellas", "Recuperar estrellas",
         json::array({llamar("GameManager", "GameManager", "IniciarMinijuego")}));
    fila("BotonMasJuegos", "Más juegos", json::array({activar("PanelMasJuegos", true)}),
         kBotonSuave);
    fila("BotonPrivacidad", "Privacidad",
         json::array({llamar("GameManager", "GameManager", "AbrirUrl")}), kBotonSuave);
    fila("BotonBorrarPartida", "Borrar partida",
         json::array({activar("PanelConfirmarBorrar", true)}), kPeligro);
  }

  void selector() {
    poner(
        Nodo(kSelector, "Canvas", {0, 70, kAncho, kAltoPantalla}).oculto().imagen("rect", kFondo));
    poner(Nodo("SelectorTitulo", kSelector, {20, 16, 500, 56})
              .texto("Elige un nivel", 34, kOro, "center", true));
    for (int b = 0; b < juegoquiz::kBandas; ++b) {
      const juegoquiz::Dificultad& banda = kDificultades[static_cast<std::size_t>(b)];
      const std::string pantalla(banda.pantalla);
      const std::string nombre = "Boton" + pantalla;
      json llamadas = json::array({llamar("SoundsManager", "SoundsManager", "IniciarSonidoBoton")});
      // Band 0 has no gate: the scene opens its screen itself.
      if (!banda.peticion.empty())
        llamadas.push_back(llamar("GameManager", "GameManager", banda.peticion));
      else
        llamadas.push_back(activar(pantalla, true));
      const float y = 90 + static_cast<float>(b) * 128;
      poner(boton(nombre, kSelector, {40, y, 460, 112},
                  kTitulosDeBanda[static_cast<std::size_t>(b)], std::move(llamadas),
                  b == 0 ? kVerde : kBoton));
      const int primera = primeraDeBanda(b);
      std::string detalle =
          "Preguntas " + std::to_string(primera) + " a " + std::to_string(primera + kPorBanda - 1);
      if (banda.estrellas > 0) detalle += " · " + std::to_string(banda.estrellas) + " estrellas";
      poner(Nodo(nombre + "Detalle", nombre, {20, 72, 420, 30}).texto(detalle, 18, kTextoSuave));
      if (!banda.abierta.empty()) {
        poner(Nodo(std::string(banda.abierta), nombre, {396, 14, 48, 48})
                  .oculto()
                  .imagen("star", kOro, false));
        poner(Nodo(std::string(banda.cerrada), nombre, {396, 14, 48, 48})
                  .imagen("lock", kGris, false));
      }
    }
    poner(boton("SelectorVolver", kSelector, {20, 800, 200, 64}, "‹ Menú",
                json::array({activar(kMenu, true), activar(kSelector, false)}), kBotonSuave, true));
  }

  void pantallaDeBanda(int b) {
    const std::string pantalla(kDificultades[static_cast<std::size_t>(b)].pantalla);
    json detalladas = json::object();
    for (int i = 1; i <= kPorBanda; ++i)
      detalladas[nombrePorPregunta(juegoquiz::kDetallada, i)] =
          nombrePorPregunta(juegoquiz::kDetallada, primeraDeBanda(b) + i - 1);
    poner(Nodo(pantalla, "Canvas", {0, 70, kAncho, kAltoPantalla})
              .oculto()
              .imagen("rect", kFondo)
              .componente("PanelPreguntasScript", detalladas));
    poner(Nodo(pantalla + "Titulo", pantalla, {20, 14, 500, 50})
              .texto(std::string("Nivel ") + kTitulosDeBanda[static_cast<std::size_t>(b)], 32, kOro,
                     "center", true));
    for (int i = 0; i < kPorBanda; ++i) {
      const int n = primeraDeBanda(b) + i;
      const float x = 32 + static_cast<float>(i % 5) * 98;
      const float y = 84 + static_cast<float>(i / 5) * 98;
      const std::string tile = nombrePorPregunta(juegoquiz::kTarjeta, n);
      poner(Nodo(tile, pantalla, {x, y, 84, 84})
                .imagen("roundrect", kBotonSuave, true, 12)
                .texto(std::to_string(n), 28, kBlanco, "center", true)
                .boton(json::array({llamar("SoundsManager", "SoundsManager", "IniciarSonidoBoton"),
                                    activar(nombrePorPregunta(juegoquiz::kDetallada, n), true)})));
      poner(Nodo(nombrePorPregunta(juegoquiz::kPalomaCorrecto, n), tile, {52, 4, 28, 28})
                .oculto()
                .imagen("tick", kVerde, false, 5));
      poner(Nodo(nombrePorPregunta(juegoquiz::kPalomaIncorrecto, n), tile, {52, 4, 28, 28})
                .oculto()
                .imagen("cross", kRojo, false, 5));
    }
    // Back to the selector through a screen-keeping reload, so the band marks and the
    // completion panel follow the stars earned meanwhile.
    poner(boton(pantalla + "Volver", pantalla, {20, 800, 200, 64}, "‹ Niveles",
                json::array({activar(pantalla, false),
                             llamar("GameManager", "GameManager", "VerificarCanvasActivo")}),
                kBotonSuave, true));
    for (int i = 0; i < kPorBanda; ++i) pregunta(pantalla, primeraDeBanda(b) + i);
  }

  void pregunta(const std::string& pantalla, int n) {
    const contenido::Pregunta& p = contenido_.preguntas[static_cast<std::size_t>(n - 1)];
    const std::string det = nombrePorPregunta(juegoquiz::kDetallada, n);
    poner(
        Nodo(det, pantalla, {0, 0, kAncho, kAltoPantalla}).oculto().imagen("rect", kFondoPregunta));
    poner(Nodo(nombrePorPregunta("Pregunta", n, "Numero"), det, {20, 12, 500, 36})
              .texto("Pregunta " + std::to_string(n), 22, kOro, "center", true));
    poner(Nodo(nombrePorPregunta("Pregunta", n, "Texto"), det, {30, 56, 480, 170})
              .texto(p.texto, 27, kBlanco));
    const std::string codigoBien = std::to_string(n) + "co";
    const std::string codigoMal = std::to_string(n) + "in";
    for (int k = 0; k < 4; ++k) {
      const std::string nombre =
          nombrePorPregunta("Pregunta", n, "Respuesta" + std::to_string(k + 1));
      poner(boton(nombre, det, {50, 246 + static_cast<float>(k) * 94, 440, 80},
                  p.respuestas[static_cast<std::size_t>(k)],
                  json::array({llamar("GameManager", "GameManager", "Respuesta",
                                      k == p.correcta ? codigoBien : codigoMal)})));
    }
    const std::string& correcta = p.respuestas[static_cast<std::size_t>(p.correcta)];
    // The covers lie over the answers, so an answered question cannot be answered again.
    const std::string bien = nombrePorPregunta(juegoquiz::kBloqueadaCorrecto, n);
    poner(Nodo(bien, det, {36, 236, 468, 390})
              .oculto()
              .imagen("roundrect", Color{0.16f, 0.50f, 0.30f, 0.96f}, true, 20)
              .componente("PantallasCorrectoIncorrectoScript",
                          {{"Correcto", true},
                           {"SonidoCorrectoPrefab", "SonidoCorrectoPrefab"},
                           {"InCorrecto", false}}));
    poner(Nodo(bien + "Marca", bien, {194, 40, 80, 80}).imagen("tick", kBlanco, false, 12));
    poner(Nodo(bien + "Texto", bien, {20, 140, 428, 60})
              .texto("¡Correcto!", 36, kBlanco, "center", true));
    poner(Nodo(bien + "Respuesta", bien, {20, 210, 428, 120}).texto(correcta, 26, kBlanco));
    const std::string mal = nombrePorPregunta(juegoquiz::kBloqueadaIncorrecto, n);
    poner(Nodo(mal, det, {36, 236, 468, 390})
              .oculto()
              .imagen("roundrect", Color{0.58f, 0.16f, 0.18f, 0.96f}, true, 20)
              .componente("PantallasCorrectoIncorrectoScript",
                          {{"Correcto", false},
                           {"InCorrecto", true},
                           {"SonidoInCorrectoPrefab", "SonidoInCorrectoPrefab"}}));
    poner(Nodo(mal + "Marca", mal, {194, 40, 80, 80}).imagen("cross", kBlanco, false, 12));
    poner(Nodo(mal + "Texto", mal, {20, 140, 428, 60})
              .texto("Incorrecto", 36, kBlanco, "center", true));
    poner(Nodo(mal + "Consejo", mal, {20, 210, 428, 120})
              .texto("Recupera la estrella en el minijuego del menú y vuelve a intentarlo.", 22,
                     kBlanco));
    poner(boton(nombrePorPregunta("Pregunta", n, "Volver"), det, {20, 800, 200, 64}, "‹ Volver",
                json::array({llamar(pantalla, "PanelPreguntasScript", "DesactivarPreguntas")}),
                kBotonSuave, true));
    const std::string panel = nombrePorPregunta("PanelPistaSolucion", n, "");
    const std::string cargando = nombrePorPregunta("LoadingCircle", n, "");
    const std::string respuesta = nombrePorPregunta("Respuesta", n, "");
    const std::string volver = nombrePorPregunta("BotonVolver", n, "");
    const std::string recuperar = nombrePorPregunta("BotonRecuperarMonedas", n, "");
    const std::string cerrar = nombrePorPregunta("BotonCerrar", n, "");
    poner(boton(nombrePorPregunta("Pregunta", n, "Pista"), det, {320, 800, 200, 64}, "Pista",
                json::array({llamar("SoundsManager", "SoundsManager", "IniciarSonidoBoton"),
                             activar(panel, true), activar(cargando, true), activar(cerrar, true),
                             llamar(panel, "PistaSolucionScript", "Color100"),
                             llamar(panel, "PistaSolucionScript", "SolicitarSolucion")}),
                kOro));
    poner(Nodo(nombrePorPregunta("Pregunta", n, "PistaIcono"),
               nombrePorPregunta("Pregunta", n, "Pista"), {14, 14, 36, 36})
              .imagen("bulb", kBlanco, false));
    // The hint panel veils the question while it waits; the reveal makes it clear and lets
    // taps through, so the player can answer with the hint in view.
    poner(Nodo(panel, det, {0, 0, kAncho, kAltoPantalla})
              .oculto()
              .imagen("rect", Color{1, 1, 1, 100.0f / 255.0f})
              .componente("PistaSolucionScript",
                          {{"PanelPistaSolucion", panel}, {"BotonCerrar", cerrar}})
              .componente("PanelSolucionScript", {{"Respuesta", respuesta},
                                                  {"LoadingCircle", cargando},
                                                  {"PanelPistaSolucion", panel},
                                                  {"BotonVolver", volver},
                                                  {"BotonRecuperarMonedas", recuperar},
                                                  {"SoundsManager", "SoundsManager"}}));
    poner(Nodo(cargando, panel, {210, 330, 120, 120}).imagen("spinner", kBoton, false, 10));
    poner(Nodo(cargando + "Texto", cargando, {-120, 130, 360, 40})
              .texto("Buscando la respuesta…", 22, kCaja, "center", true));
    poner(Nodo(respuesta, panel, {30, 640, 480, 140})
              .oculto()
              .imagen("roundrect", Color{0.98f, 0.86f, 0.40f, 0.97f}, false, 16)
              .texto(p.solucion, 24, Color{0.15f, 0.12f, 0.05f}, "center", true));
    poner(boton(volver, panel, {20, 800, 200, 64}, "Cerrar pista",
                json::array({activar(panel, false)}), kBotonSuave, true)
              .oculto());
    poner(boton(recuperar, panel, {320, 800, 200, 64}, "Recuperar ★",
                json::array({activar(panel, false),
                             llamar("GameManager", "GameManager", "IniciarMinijuego")}),
                kVerde)
              .oculto());
    poner(boton(cerrar, panel, {170, 520, 200, 64}, "Cancelar",
                json::array({llamar(panel, "PistaSolucionScript", "DetenerCoroutines"),
                             activar(panel, false)}),
                kPeligro, true));
  }

  void masJuegos() {
    poner(Nodo("PanelMasJuegos", "Canvas", {0, 0, kAncho, 960}).oculto().imagen("rect", kVelo));
    poner(Nodo("PanelMasJuegosCaja", "PanelMasJuegos", {40, 170, 460, 620})
              .imagen("roundrect", kCaja, true, 20));
    poner(Nodo("PanelMasJuegosTitulo", "PanelMasJuegosCaja", {20, 16, 420, 50})
              .texto("Más juegos", 30, kOro, "center", true));
    float y = 80;
    for (const juegoquiz::JuegoDeLaTienda& j : juegoquiz::kMasJuegos) {
      poner(boton("Boton" + std::string(j.operacion), "PanelMasJuegosCaja", {40, y, 380, 72},
                  nombreDeApp(j.paquete),
                  json::array({llamar("MasJuegos", "MasJuegosScript", j.operacion)})));
      y += 86;
    }
    poner(boton("PanelMasJuegosCerrar", "PanelMasJuegosCaja", {130, 520, 200, 64}, "Cerrar",
                json::array({activar("PanelMasJuegos", false)}), kBotonSuave, true));
  }

  void miniJuego() {
    poner(Nodo("CanvasMiniJuego", "", {0, 0, kAncho, 960})
              .oculto()
              .imagen("rect", Color{0.07f, 0.16f, 0.14f})
              .audio("explosion")
              .animador(json::array({
                  {{"name", "Toca"},
                   {"kind", "trigger"},
                   {"effect", "pulse"},
                   {"target", "Criatura"}},
                  {{"name", "Explota"},
                   {"kind", "bool"},
                   {"effect", "burst"},
                   {"target", "Criatura"},
                   {"shows", "BotonCerrarMiniJuego"}},
                  {{"name", "ResetJuego"},
                   {"kind", "trigger"},
                   {"effect", "popin"},
                   {"target", "Criatura"}},
              }))
              .componente("MiniJuegoScript", {{"Canvas", "Canvas"},
                                              {"CanvasMiniJuego", "CanvasMiniJuego"},
                                              {"PrebafSounTouchFinger", "PrebafSounTouchFinger"},
                                              {"TextVecesTocado", "TextVecesTocado"},
                                              {"GameManager", "GameManager"}}));
    poner(Nodo("MiniJuegoTitulo", "CanvasMiniJuego", {20, 60, 500, 60})
              .texto("¡Recupera tus estrellas!", 34, kOro, "center", true));
    poner(Nodo("MiniJuegoAyuda", "CanvasMiniJuego", {20, 130, 500, 60})
              .texto("Toca a la criatura hasta que explote", 22, kTextoSuave));
    poner(Nodo("TextVecesTocado", "CanvasMiniJuego", {170, 200, 200, 90})
              .texto("50", 64, kBlanco, "center", true));
    poner(Nodo("Criatura", "CanvasMiniJuego", {150, 320, 240, 240})
              .imagen("creature", Color{0.55f, 0.36f, 0.90f})
              .boton(json::array({llamar("CanvasMiniJuego", "MiniJuegoScript", "TocarGrub")})));
    poner(boton("BotonCerrarMiniJuego", "CanvasMiniJuego", {100, 620, 340, 80},
                "¡Recuperar estrellas!",
                json::array(
                    {llamar("CanvasMiniJuego", "MiniJuegoScript", "CerrarMiniJuegoCompletado")}),
                kVerde)
              .oculto());
    poner(boton("BotonVolverMiniJuego", "CanvasMiniJuego", {20, 870, 200, 64}, "‹ Volver",
                json::array({llamar("CanvasMiniJuego", "MiniJuegoScript", "BotonVolver"),
                             activar("CanvasMiniJuego", false)}),
                kBotonSuave, true));
  }

  void panelLogros() {
    json campos = json::object();
    for (const juegoquiz::Logro& l : kLogros)
      for (const std::string_view nombre : {l.aviso, l.icono, l.bloqueado})
        campos[std::string(nombre)] = std::string(nombre);
    // Shown during play, with no picture of its own, so awards happen as they are earned and
    // their notices appear over every screen.
    poner(Nodo("PanelLogros", "", {0, 0, kAncho, 960}).componente("LogrosScript", campos));
    poner(Nodo("ListaLogros", "PanelLogros", {0, 0, kAncho, 960}).oculto().imagen("rect", kVelo));
    poner(Nodo("ListaLogrosCaja", "ListaLogros", {30, 60, 480, 840})
              .imagen("roundrect", kCaja, true, 20));
    poner(Nodo("ListaLogrosTitulo", "ListaLogrosCaja", {20, 14, 440, 50})
              .texto("Logros", 32, kOro, "center", true));
    for (std::size_t i = 0; i < kLogros.size(); ++i) {
      const juegoquiz::Logro& l = kLogros[i];
      const float y = 76 + static_cast<float>(i) * 74;
      const std::string fila = "FilaLogro" + std::to_string(i + 1);
      poner(Nodo(fila, "ListaLogrosCaja", {16, y, 448, 66})
                .imagen("roundrect", kBotonSuave, false, 12));
      poner(
          Nodo(std::string(l.icono), fila, {10, 9, 48, 48}).oculto().imagen("trophy", kOro, false));
      poner(Nodo(std::string(l.bloqueado), fila, {10, 9, 48, 48}).imagen("lock", kGris, false));
      poner(Nodo(fila + "Titulo", fila, {70, 4, 370, 32})
                .texto(kTextosDeLogro[i].titulo, 21, kBlanco, "left", true));
      poner(Nodo(fila + "Detalle", fila, {70, 34, 370, 28})
                .texto(detalleDeLogro(i), 17, kTextoSuave, "left"));
    }
    poner(boton("ListaLogrosCerrar", "ListaLogrosCaja", {140, 752, 200, 64}, "Cerrar",
                json::array({activar("ListaLogros", false)}), kBotonSuave, true));
    for (std::size_t i = 0; i < kLogros.size(); ++i) {
      const juegoquiz::Logro& l = kLogros[i];
      const std::string aviso(l.aviso);
      // The band notices one place, the threshold notices below them.
      const float y = l.banda != juegoquiz::kSinBanda ? 84 : 176;
      poner(Nodo(aviso, "PanelLogros", {40, y, 460, 84})
                .oculto()
                .imagen("roundrect", Color{0.98f, 0.78f, 0.22f, 0.97f}, false, 18)
                .componente("DestruirObjetoScript"));
      poner(Nodo(aviso + "Icono", aviso, {14, 14, 56, 56}).imagen("trophy", kBlanco, false));
      poner(Nodo(aviso + "Texto", aviso, {80, 6, 370, 72})
                .texto(std::string("¡Logro desbloqueado!\n") + kTextosDeLogro[i].titulo, 22,
                       Color{0.2f, 0.12f, 0.02f}, "left", true));
    }
  }

  void plantillas() {
    struct Sonido {
      const char* nombre;
      const char* clip;
      float segundos;
    };
    for (const Sonido& s : {Sonido{"SonidoBotonPrebaf", "boton", 1.0f},
                            Sonido{"SonidoCorrectoPrefab", "correcto", 1.5f},
                            Sonido{"SonidoInCorrectoPrefab", "incorrecto", 1.5f},
                            Sonido{"PrebafSounTouchFinger", "toque", 0.5f}}) {
      plantilla(Nodo(s.nombre, "", {0, 0, 0, 0})
                    .audio(s.clip)
                    .componente("DestruirSoundScript",
                                {{"Sonido", s.nombre}, {"TiempoParaDestruir", s.segundos}}));
    }
    plantilla(Nodo("SonidoPremioPrefab", "", {0, 0, 0, 0})
                  .audio("premio")
                  .componente("DestruirObjetoScript"));
  }

  const contenido::Contenido& contenido_;
  json objetos_ = json::array();
  json plantillas_ = json::array();
};

}  // namespace

json construirEscena(const contenido::Contenido& c) {
  return Constructor(c).construir();
}

}  // namespace escena
