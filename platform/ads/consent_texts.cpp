/*
 * Holds the consent dialog's wording in a fixed table and picks an entry by the first two letters
 * of a language code. The table is built on the first lookup and stays until the program ends, so
 * callers may keep the returned reference. The body says what is counted and that no identifier is
 * used, so a change in what the kit counts has to be matched here in all nine languages.
 */
#include "platform/ads/consent_texts.h"

#include <array>
#include <utility>

namespace platform::ads {

namespace {

const std::array<std::pair<const char*, ConsentTexts>, 9>& table() {
  // Each entry fills the struct in its declared order: headline, body, accept, decline and then
  // the right-to-left flag, which only Persian sets. The array size has to equal the number of
  // entries: one too many does not compile, and one too few leaves a null language pointer that
  // the lookup would compare against.
  static const std::array<std::pair<const char*, ConsentTexts>, 9> texts = {{
      {"en",
       {"Ads and statistics",
        "This game shows its own house ads. With your consent it also counts how often an ad was requested, "
        "shown, seen and tapped, without any identifier of you or your device. You can change your choice at any "
        "time in the settings under privacy options.",
        "Accept", "Decline"}},
      {"de",
       {"Werbung und Statistik",
        "Dieses Spiel zeigt eigene Hauswerbung. Mit deiner Zustimmung zählt es außerdem, wie oft eine Anzeige "
        "angefragt, gezeigt, gesehen und angetippt wurde, ohne Kennung von dir oder deinem Gerät. Du kannst deine "
        "Wahl jederzeit in den Einstellungen unter Datenschutz ändern.",
        "Zustimmen", "Ablehnen"}},
      {"es",
       {"Anuncios y estadísticas",
        "Este juego muestra sus propios anuncios. Con tu consentimiento también cuenta cuántas veces se pidió, "
        "mostró, vio y tocó un anuncio, sin ningún identificador tuyo ni de tu dispositivo. Puedes cambiar tu "
        "elección en cualquier momento en los ajustes, en opciones de privacidad.",
        "Aceptar", "Rechazar"}},
      {"it",
       {"Pubblicità e statistiche",
        "Questo gioco mostra annunci propri. Con il tuo consenso conta anche quante volte un annuncio è stato "
        "richiesto, mostrato, visto e toccato, senza alcun identificativo tuo o del tuo dispositivo. Puoi cambiare "
        "la tua scelta in qualsiasi momento nelle impostazioni, alla voce privacy.",
        "Accetta", "Rifiuta"}},
      {"fr",
       {"Publicités et statistiques",
        "Ce jeu affiche ses propres annonces. Avec votre accord, il compte aussi combien de fois une annonce a été "
        "demandée, affichée, vue et touchée, sans aucun identifiant de vous ou de votre appareil. Vous pouvez "
        "changer votre choix à tout moment dans les réglages, sous confidentialité.",
        "Accepter", "Refuser"}},
      {"pt",
       {"Anúncios e estatísticas",
        "Este jogo mostra seus próprios anúncios. Com o seu consentimento, ele também conta quantas vezes um "
        "anúncio foi pedido, mostrado, visto e tocado, sem nenhum identificador seu ou do seu aparelho. Você pode "
        "mudar sua escolha a qualquer momento nas configurações, em privacidade.",
        "Aceitar", "Recusar"}},
      {"ru",
       {"Реклама и статистика",
        "Эта игра показывает собственную рекламу. С вашего согласия она также считает, сколько раз объявление "
        "запрашивалось, показывалось, было увидено и нажато, без какого-либо идентификатора вас или вашего "
        "устройства. Вы можете изменить выбор в любое время в настройках, в разделе конфиденциальности.",
        "Принять", "Отклонить"}},
      {"tr",
       {"Reklamlar ve istatistikler",
        "Bu oyun kendi reklamlarını gösterir. İzninizle bir reklamın kaç kez istendiğini, gösterildiğini, "
        "görüldüğünü ve dokunulduğunu da sayar; sizin veya cihazınızın hiçbir kimliği kullanılmaz. Seçiminizi "
        "istediğiniz zaman ayarlarda gizlilik seçeneklerinden değiştirebilirsiniz.",
        "Kabul et", "Reddet"}},
      {"fa",
       {"تبلیغات و آمار",
        "این بازی تبلیغات خودش را نشان می‌دهد. با رضایت شما، همچنین می‌شمارد که یک آگهی چند بار درخواست، "
        "نمایش "
        "داده، دیده و لمس شده است، بدون هیچ شناسه‌ای از شما یا دستگاهتان. می‌توانید هر زمان در تنظیمات، "
        "بخش "
        "حریم خصوصی، انتخاب خود را تغییر دهید.",
        "می‌پذیرم", "نمی‌پذیرم", true}},
  }};
  return texts;
}

}  // namespace

const ConsentTexts& consentTextsFor(std::string_view languageCode) {
  // A region is cut off, so "pt-BR" finds "pt". Codes shorter than two letters are kept as they
  // are, and an empty one matches nothing. The comparison is case-sensitive: "DE" is not "de" and
  // ends up with English.
  const std::string_view code = languageCode.substr(0, 2);
  for (const auto& [language, texts] : table())
    if (code == language) return texts;
  // The fallback is taken by position, so English has to stay the first entry of the table.
  return table()[0].second;
}

}  // namespace platform::ads
