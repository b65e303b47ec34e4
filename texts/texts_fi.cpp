// The Finnish texts of every screen and frontend, with their places.
#include "texts/texts.hpp"

#include "console/cp437.hpp"

namespace kukka {
namespace {

using A = Align;

// Supplies one language's wording as compile-time data, so nothing here runs. Lists whose length
// varies stand first as constexpr arrays; the catalogue at the end names them beside the single
// texts, so they must be declared above it. The arrays sit in an unnamed namespace, which leaves
// the catalogue as the one name other translation units can link to. Most screen texts carry a
// row, and often a column, so a change of wording can also mean a change of place. Screen texts
// take the _cp suffix, while the web page, message and command-line texts are plain literals.
constexpr PlacedText kOptions1[] = {
    {"1 = Kyllä"_cp, 8, 28},
    {"2 = Ei"_cp, 10, 28},
    {"3 = Joskus"_cp, 12, 28},
};
// A blank row stands below the second option where a third could be.
constexpr PlacedText kOptions2[] = {
    {"1 = Kyllä"_cp, 8, 28},
    {"2 = No en"_cp, 10, 28},
};
// Options stand two rows apart from row 8, so option n is at row 8 + 2 * (n - 1): the third is at
// 8 + 4 = 12. The number shown to the player is part of the string and is not derived from the
// position in the array, so moving an option means editing both its digit and its row. The first
// two answers take up the verb of "Onko sinulla", which is why they are not the plain yes and no
// of the other lists.
constexpr PlacedText kOptions3[] = {
    {"1 = On ja pysyy"_cp, 8, 28},
    {"2 = Ei ole, eikä tule"_cp, 10, 28},
    {"3 = Olen kalju"_cp, 12, 28},
};
// The third answer is the longest: 43 characters from column 25, so it fills columns 25 to 67 (25
// + 43 - 1). Do the same sum whenever an option grows. Count characters and not bytes, because ä
// takes two bytes in a UTF-8 source but one cell on the screen. The catalogue gives this question
// the number 14, two below the last option's row, so a fourth option at row 14 would need that
// number raised too.
constexpr PlacedText kOptions4[] = {
    {"1 = Kyllä"_cp, 8, 25},
    {"2 = En"_cp, 10, 25},
    {"3 = Voisiko joku kertoa, mikä se HIPPI on ?"_cp, 12, 25},
};
// This looks like a copy of kOptions1 but cannot be merged with it. Finnish conjugates its word
// for no: "Käytätkö" asks the player directly and is answered in the first person with "En", while
// the first question asks how something feels and is answered with "Ei". The column differs as
// well, 25 here against 28 there.
constexpr PlacedText kOptions5[] = {
    {"1 = Kyllä"_cp, 8, 25},
    {"2 = En"_cp, 10, 25},
    {"3 = Joskus"_cp, 12, 25},
};
// There is no sixth list before this one, because the sixth question passes {} for its options and
// has the two entries of .figureLabels to choose between instead. The suffix is thus the
// question's number, not a running count of arrays. These answers finish the sentence that the
// question opens with "niin...", so each has to read on from it, and rewording the question means
// checking all three.
constexpr PlacedText kOptions7[] = {
    {"1 = Käännän toisen posken"_cp, 8, 25},
    {"2 = Annan takaisin samalla mitalla"_cp, 10, 25},
    {"3 = Lähden karkuun"_cp, 12, 25},
};
// Seven options at two-row steps run from row 8 to row 20, and the question's own number in the
// catalogue is 21, directly below the last, where most other lists leave a row free. An eighth
// option would fall on row 22 and pass that number, so the list cannot grow without a new layout.
// The dots after each equals sign pick up those that end the question, as the options complete its
// sentence. The sixth is the longest, 45 characters, and reaches column 69.
constexpr PlacedText kOptions8[] = {
    {"1 =...Oiva Sammal ja Reino Kanerva"_cp, 8, 25},
    {"2 =...Boyzone ja Backstreet Boys"_cp, 10, 25},
    {"3 =...Black/DOOM Metalli"_cp, 12, 25},
    {"4 =...Captain Jack ja X-Perience"_cp, 14, 25},
    {"5 =...Vuorikaski ja Kronfeldt"_cp, 16, 25},
    {"6 =...Eppu Normaali ja Leevi and the Leavings"_cp, 18, 25},
    {"7 =...The Beatles"_cp, 20, 25},
};
// The question asks about two pastimes at once, so the third answer has to deny both, and no
// answer accepts both. The catalogue's findings have remarks on fishing and on golf, in the third
// and eighth entries; if either pastime is replaced here, those remarks need new wording as well.
constexpr PlacedText kOptions9[] = {
    {"1 = Kalastan mielelläni"_cp, 8, 25},
    {"2 = Golf on sydäntäni lähellä"_cp, 10, 25},
    {"3 = En harrasta kumpaakaan"_cp, 12, 25},
};
// The first name is repeated outside this list: the ninth finding gives it in full, and the second
// remark of the first finding uses its first name with a Finnish case ending. A plain search for
// the full name misses that inflected form, so change all three together. Four options end at row
// 14, and the catalogue's number for this question is 15 instead of the 14 used with the
// three-option lists, which keeps it below the last option.
constexpr PlacedText kOptions10[] = {
    {"1 = Ulrik Vahvanen"_cp, 8, 25},
    {"2 = Milton Brackett"_cp, 10, 25},
    {"3 = Kunigunde I"_cp, 12, 25},
    {"4 = Eero Lampola"_cp, 14, 25},
};
// This is the list of the eleventh and last question. The count of eleven is also written out in
// words, in the first line of kInfoLines and in the page's .description, so adding or removing a
// question means editing those sentences too. The options start at column 22, further left than
// the other lists; the longest has 43 characters and ends in column 64, almost level with the
// question above it, which fills columns 21 to 63.
constexpr PlacedText kOptions11[] = {
    {"1 = Ne on ihmisiä siinä missä mekin"_cp, 8, 22},
    {"2 = En ota kantaa"_cp, 10, 22},
    {"3 = En halua heitä naapureikseni, en ikinä!"_cp, 12, 22},
};

// The banner's last line stands twice: the letters' stems run two rows below the bowls.
constexpr PlacedText kBanner[] = {
    {"██  ██  ██  ██████  ██████  ██  "_cp, 1, 22},
    {"██  ██  ██  ██  ██  ██  ██  ██  "_cp, 2, 22},
    {"██████  ██  ██████  ██████  ██  "_cp, 3, 22},
    {"██  ██  ██  ██      ██      ██  "_cp, 4, 22},
    {"██  ██  ██  ██      ██      ██  "_cp, 5, 22},
};

// Two quoted definitions share the screen with the banner in rows 1 to 5 and the bar in row 7. The
// first has its text in rows 11 and 12 and its source in rows 13 and 14; the second has rows 16 to
// 18 and 19 to 20, with row 15 left blank between them. Sentences are broken by hand, one entry a
// row, so a longer wording must be broken again and the rows below it renumbered. Entries without
// a column leave it to the default of PlacedText; the source lines set 27.
constexpr PlacedText kDefinitions[] = {
    {"HIPPI (eng. hippie)"_cp, 9},
    {"Hippi on 1960-luvulla syntyneen kukkaisaatteen kannattaja, joka vastustaa"_cp, 11},
    {"sotaa, rakastaa luontoa ja kantaa pitkiä hiuksia ja kirjavia vaatteita."_cp, 12},
    {"- Aapeli Kuusirinne ja Selma Haavikko-Tuomela:"_cp, 13, 27},
    {"NYKYKIELEN SANAVARASTO  (Kaarnakirjat 1986)"_cp, 14, 27},
    {"hippi (mon. hipit) s. henkilö, joka pukeutuu kukkapaitaan, soittaa huilua"_cp, 16},
    {"ja puhuu maailmanrauhasta, mutta ei koskaan tiskaa. Tunnistetaan pitkistä"_cp, 17},
    {"hiuksista ja sandaaleista, joita käytetään talvellakin."_cp, 18},
    {"- Toivo Jäkälä:"_cp, 19, 27},
    {"SUURI KANSANSANAKIRJA (Sammalkustannus 1993)"_cp, 20, 27},
};

// The trailing blanks are the texts' own.
constexpr PlacedText kInfoLines[] = {
    {"Kukkaviisari mittaa yhdentoista kysymyksen avulla, oletko HIPPI. "_cp, 1},
    {"Tällä kertaa hippiys ei ole katsojan silmässä, vaan tämä ohjelma vääntää"_cp, 2},
    {"prosessorisi laskukyvyn äärimmäisille rajoille. Samalla se myös kertoo "_cp, 3},
    {"muita asioita, joita et itsestäsi välttämättä tiedä. Tämän ohjelman tulok-"_cp, 4},
    {"set kannattaa ottaa huumorilla, mutta eikös asioilla tuppaa olemaan totta"_cp, 5},
    {"toinen puoli? ;)"_cp, 6},
    {"RoutaKit 1997"_cp, 7, 47},
};

// The hippi tried to name the first of the greeted and gave up half-way.
constexpr CreditLine kRoles[] = {
    {3, "Idea"_cp, "Jusa"_cp},
    {4, "Koodaus"_cp, "Jusa"_cp},
    {5, "Grafiikat"_cp, "Jusa"_cp, true},
    {6, "Kahvinkeitto"_cp, "Jusa"_cp},
    {7, "Minä itse"_cp, "Jusa"_cp},
    {8, "Hippi"_cp, "Veks...ääh..emmä tiedä"_cp},
    {10, "Betatestaus"_cp, "Jusa & Raiku"_cp},
};

// --help, one line a row, each inside 80 columns.
constexpr std::string_view kUsage =
    "Käyttö: kukkaviisari [--window | --terminal | --lines] [--fullscreen]\n"
    "                     [--picture TIEDOSTO] [--language KOODI]\n"
    "\n"
    "Humoristinen suomalainen persoonallisuustesti. Käynnistä se kansiossa, jossa on\n"
    "HIPPI.BMP, tai nimeä kuva valitsimella --picture.\n"
    "\n"
    "  --window      avaa ikkunan (oletus, kun näyttö on käytettävissä)\n"
    "  --terminal    pelaa tässä päätteessä (oletus ilman näyttöä)\n"
    "  --lines       pelkkää tekstiä, luettuna ja kirjoitettuna rivi kerrallaan\n"
    "                (oletus, kun pääte ei näytä koko ruutua, ja putkessa)\n"
    "  --fullscreen  avaa ikkunan koko näytölle\n"
    "  --picture TIEDOSTO\n"
    "                näyttää 256-värisen BMP-kuvan TIEDOSTO tämän kansion\n"
    "                HIPPI.BMP:n sijaan\n"
    "  --language KOODI\n"
    "                puhuu kieltä KOODI eikä sitä, jonka ympäristö nimeää\n"
    "  --help, -h    näyttää tämän ohjeen ja lopettaa\n"
    "  --version     näyttää version ja lopettaa";

}  // namespace

// Without extern a constexpr variable at namespace scope has internal linkage, and other
// translation units could not link to it. Designated initialisers must follow the order in which
// the struct declares its members. The nested braces differ in meaning: a verdict is a pair of
// lines, where {} means no second line, while a finding is a pair of remarks, each itself a pair
// of lines. The first finding thus has two remarks of one line, the ninth one remark of two lines.
// The {} marks inside texts carry no index, so their order matters: .pictureMissing names the
// picture first, then the folder.
extern constexpr TextCatalogue kFinnishTexts = {
    .language = "fi",
    .languageName = "suomi",
    .menu = {
        .lines = {{
            {"PÄÄVALIKKO"_cp, 2, 29},
            {"1=ALOITUS"_cp, 6, 29},
            {"2=KUKKAVIISARI INFO"_cp, 8, 29},
            {"3=TEKIJÄ(T)"_cp, 10, 29},
            {"4=LOPETUS"_cp, 12, 29},
        }},
        .hint = {"Aina numeron painamisen jälkeen painetaan ENTER!"_cp, 20, 18},
        .notice = {"RoutaKit esittää"_cp, 28, 1, A::Right},
        .prompt = {"Näpäytä numeroa"_cp, 23, 1},
    },
    .picture = {
        .notFound = "Kuvatiedostoa ei löydy."_cp,
        .notBitmap = "Tiedostoa on sorkittu, tai se ei ole BMP."_cp,
        .not256Colours = "Kuva on pakattu. (=ei 256-värinen)"_cp,
        .labelCol = 2,
        .numberCol = 17,
        .report = {{
            {"Tiedoston koko:"_cp, "tavua"_cp},
            {"Leveys:"_cp, "pikseliä"_cp},
            {"Korkeus:"_cp, "pikseliä"_cp},
        }},
        .pressEnter = {"Paina Enter, niin kuva tulee ruutuusi!"_cp, 0, 2},
        .waiting = {"Odottele, vaihdan paletin."_cp, 1, 1},
        .progressDot = "."_cp,
        .name = {"{}"_cp, 22, 1, A::Centre},
    },
    .questions = {
        .title = {"KYSYMYS {}"_cp, 1, 30},
        .prompt = {"VASTAUS"_cp, 0, 1},
        .questions = {{
            {{"Tuntuuko että maailma vihaa sinua ?"_cp, 5, 18}, kOptions1, 14},
            {{"Pidätkö luonnosta ?"_cp, 5, 24}, kOptions2, 13},
            {{"Onko sinulla pitkät hiukset ?"_cp, 5, 23}, kOptions3, 14},
            {{"Pidätkö itseäsi hippinä ?"_cp, 5, 24}, kOptions4, 14},
            {{"Käytätkö huumeita ?"_cp, 5, 24}, kOptions5, 14},
            {{"Kumpi allaolevista kuvista on ympyrä?"_cp, 5, 21}, {}, 15},
            {{"Jos joku lyö sinua, niin... "_cp, 5, 24}, kOptions7, 14},
            {{"Onko musiikkimakusi..."_cp, 5, 22}, kOptions8, 21},
            {{"Kalastatko tahi golffaatko ?"_cp, 5, 23}, kOptions9, 14},
            {{"Mikä historian suurmies kuvastaa sinua parhaiten ?"_cp, 5, 16}, kOptions10, 15},
            {{"Mitä mieltä olet tummaihoisista ihmisistä ?"_cp, 5, 21}, kOptions11, 14},
        }},
        .figureLabels = {{
            {"1."_cp, 10, 25},
            {"2."_cp, 10, 45},
        }},
    },
    .definition = {
        .banner = kBanner,
        .bar = {"█████████████████████████████████████  "_cp, 7, 18},
        .definitions = kDefinitions,
    },
    .result = {
        .title = {"Hippiysarvosi ilmaistaan palkkina. "_cp, 1},
        .scaleLabels = {{
            {"Normaali"_cp, 3, 5},
            {"Melkein hippi"_cp, 3, 37},
            {"Täyshippi"_cp, 3, 64},
        }},
        .verdicts = {{
            {{"Et ole hippi. Onnitteluni. Voit elää normaalia elämää."_cp, 7}, {}},
            {{"Kuten näet, olet aika normaali tyyppi.   "_cp, 7}, {}},
            {{"Ei ole vielä syytä huoleen. "_cp, 7}, {}},
            {{"Lähestyt hippiydenrajaa, mutta sinussa on vielä normaaliutta. "_cp, 7}, {}},
            {{"Kannattaisi katsoa mitä tekee, olet normaali, mutta...  "_cp, 7}, {}},
            {{"Olet vielä melko normaali. Mutta myös hippiysraja lähestyy..."_cp, 7}, {}},
            {{"Sinusta voi tulla vielä kunnon ihminen, mutta se vaatii erittäin paljon"_cp, 7},
             {"uurastusta. Jos olisit vielä vähän hipimpi, jäisit sille tiellesi."_cp, 8}},
            {{"Olet hippi. Et ihan 90%, mutta tarpeeksi. Kannattaisi vähän miettiä"_cp, 7},
             {"elämäänsä."_cp, 8}},
            {{"Olet hippi. Sinusta on hippiä noin 90-95% "_cp, 7}, {}},
            {{"Olet niin hippi kuin olla voi. Siis 100% Toivottavasti olet edes ylpeä"_cp, 7},
             {"hippiydestäsi."_cp, 8}},
        }},
        .findingsHeading = {"Mitä muuta kukkaviisari sai selville sinusta:"_cp},
        .findings = {{
            {{"-Olet skinhead. Muuta vaikka Joensuuhun ;)"_cp, {}},
             {"-Olet skinhead, mutta miksi et ihaile Ulrikia?"_cp, {}}},
            {{"-Olet NÖSSÖ, ja pahinta lajia."_cp, {}}, {}},
            {{"-Olet RENTO tyyppi. Se on pahempaa kuin hippiys! Lopeta!"_cp, {}},
             {"-Senkin kalastaja! Kalastus on tyhmää ja idioottimaista! Lopeta se!"_cp, {}}},
            {{"-Et erota ympyrää ja suorakulmiota! Olet IDIOOTTI!"_cp, {}}, {}},
            {{"-Olet rasisti."_cp, {}}, {}},
            {{"-Olet saatananpalvoja ja pahinta lajia!"_cp, {}},
             {"-Olet saatananpalvoja."_cp, {}}},
            {{"-Oletko ajatellut uraa maataloussihteerinä?"_cp, {}}, {}},
            {{"-Golf ei ole normaalien harrastus!"_cp, {}}, {}},
            {{"-Oletko ajatellut mennä psykiatrille? Et voi olla (täysin) normaali jos"_cp,
              "Ulrik Vahvanen on esikuvasi. Ajattele tulevaisuuttasi!"_cp},
             {}},
        }},
    },
    .info = {.lines = kInfoLines},
    .credits = {
        .heading = {"RoutaKit TEAM:"_cp, 1},
        .roleCol = 12,
        .creditCol = 31,
        .roles = kRoles,
        .greetingsHeading = {"Terveiset menevät heille:"_cp, 12},
        .greetings = {"VeksiJokkeNipa3xSepeTinttiHerttaOskariPullaJNE."_cp, 14},
    },
    .farewell = {.quotations = {{
        {"Testaa hippiysarvosi, Torstikin testasi! -RoutaKit"_cp, 1},
        {"Elämä on kovaa, hanki kypärä! -Pekkarila"_cp, 1},
        {"Mitä tämä GORE on? -R.Nurmesalo "_cp, 1},
        {"HIPIT RAUTAA (5'20) -Löytyy esim. Eppu Normaalin levyltä Repullinen hittejä"_cp, 1},
        {"Suomalainen, ruotsalainen ja norjalainen testasivat hippiysarvonsa..."_cp, 1},
        {"Jos mää en pelaa lentopalloa, niin mää pelaan RoutaKitin pelejä -T.Haapaniemi"_cp, 1},
        {"RoutaKitilla oli osuus RLV:n kuolemaan! -FBI"_cp, 1},
        {"Truth is in here! (Sanoi D.Kestrel kun näki KUKKAVIISARIN)"_cp, 1},
        {"Hippikin pelaisi, jos osaisi hän -J.Viita"_cp, 1},
        {"RoutaKit, laatua vuodesta 1995!"_cp, 1},
        {"Olen realisti. -P.Salmela"_cp, 1},
        {"http://www.kukkuluuruu.invalid/~hopsis/tiputi/routakit/index.html"_cp, 1},
        {"Yippe-ki-ya, motherfucker! -Rick Harlow"_cp, 1},
        {"Mein führer, ich bin dagegen! -Vähemmän kuuluisa viimeinen lause"_cp, 1},
    }}},
    .graphics = {
        .picture = "Kuva {}, {} x {} pikseliä."_cp,
        .figures = "Kaksi kuviota: vasemmalla ympyrä, jonka sisällä lukee {}, ja oikealla suorakulmio, jonka sisällä lukee {}"_cp,
        .banner = "HIPPI"_cp,
        .resultBar = "Palkki: hippiysarvo {} asteikolla {}-{}, palkin pää kohdassa {}."_cp,
    },
    .frontends = {
        .terminalTooSmall = "Pääte on liian pieni: tarvitaan {}x{}, nyt {}x{}"_cp,
        .windowTitle = "Kukkaviisari"_cp,
        // Plain ASCII: window titles outside a UTF-8 locale lose anything else.
        .windowNote = "{} - {}"_cp,
        .screenTextCopied = "ruudun teksti kopioitu"_cp,
        .snapshotSaved = "tallennettu {}"_cp,
        .snapshotFailed = "kuvan tallennus ei onnistunut"_cp,
        .linesKeyPrompt = "(Enter jatkaa) "_cp,
    },
    .page = {
        .ended = "Ohjelma on päättynyt. Paina jotakin näppäintä tai napauta ruutua, niin se alkaa alusta.",
        .screenTextCopied = "Ruudun teksti kopioitu.",
        .copyFailed = "Kopiointi ei onnistunut.",
        .copyRefused = "Selain ei anna kopioida.",
        .pasteWithKeys = "Liitä näppäimillä Ctrl+V.",
        .fullscreenFailed = "Koko näyttö ei onnistunut.",
        .snapshotSaved = "Tallennettu {}.",
        .snapshotFailed = "Kuvan tallennus ei onnistunut.",
        .pictureTaken = "Kuva {} on nyt HIPPI.BMP.",
        .pictureUnreadable = "Tiedostoa {} ei voinut lukea.",
        .screenName = "Kukkaviisarin ruutu",
        .typingName = "Kirjoita ohjelmalle",
        .fullscreen = {"Koko näyttö", "Koko näyttö (F11, Alt+Enter)"},
        .screenshot = {"Kuvakaappaus", "Tallentaa ruudun PNG-kuvana"},
        .copy = {"Kopioi teksti", "Ruudun teksti leikepöydälle (Ctrl+Shift+C)"},
        .paste = {"Liitä", "Leikepöydän teksti näppäiminä (Ctrl+V)"},
        .picture = {"Oma kuva", "Oma HIPPI.BMP; voit myös pudottaa tiedoston sivulle"},
        .keypad = {"Näppäimet", "Numeronäppäimet ruudulle"},
        .keypadErase = "Pyyhi",
        .keypadEnter = "Enter ⏎",
        .keypadEnterName = "Enter",
        .updateReady = "Uusi versio on valmis:",
        .updateReload = "lataa sivu uudelleen",
        .description = "Kukkaviisari: humoristinen persoonallisuustesti, joka kertoo, kuinka hippi olet. "
                       "Yksitoista kysymystä, hippiysarvo palkkina ja lopuksi mietelause.",
        .languageName = "Suomi",
        .languageTip = "Kieli: ohjelma alkaa alusta valitulla kielellä",
        .languageChanged = "Ohjelma alkoi alusta suomeksi.",
    },
    .messages = {
        .pictureMissing = "kukkaviisari: kuvaa {} ei ole kansiossa {}.",
        .pictureUnreadable = "kukkaviisari: kuvaa {} kansiossa {} ei voi lukea.",
        .pictureRefused = "kukkaviisari: {} kansiossa {} ei ole 256-värinen BMP-kuva.",
        .convertHint = " Sellaiseksi sen muuntaa esimerkiksi ImageMagick: {}",
        .sampleHint = " Mallikuvalla pelaat näin: {} tai {}",
        .terminalWorks = " Päätteessä peli toimii: {}",
        .windowNotInstalled = " Ikkuna tulee paketin kukkaviisari-window mukana.",
        .linesWork = " Tekstiriveinä peli toimii: {}",
    },
    .commandLine = {
        .usage = kUsage,
        .languagesHeading = "Kielet (ellei valittu, muuttujista LANGUAGE, LC_ALL, LC_MESSAGES tai LANG):",
        .languageLine = "  {}  {}",
        .sampleHelp = "Mallikuva on {}; sillä pelaat näin: {}",
        .unknownOption = "kukkaviisari: tuntematon valitsin '{}'",
        .needsFile = "kukkaviisari: valitsin '{}' tarvitsee tiedoston",
        .needsLanguage = "kukkaviisari: valitsin '{}' tarvitsee kielen koodin: {}",
        .unknownLanguage = "kukkaviisari: kieltä '{}' ei ole; kielet ovat {}",
        .cannotStart = "kukkaviisari: ei voi käynnistyä: {}.{}",
        .cannotWrite = "kukkaviisari: vakiotulosteeseen ei voi kirjoittaa: {}",
        .writeFailed = "kirjoitus ei onnistunut",
        .noWindow = "ikkuna ei auennut: {}",
        .noDisplay = "ikkunalle ei löytynyt näyttöä",
        .displayVariable = " ({}={})",
        .nothingToDrawWith = "ikkunaan ei voi piirtää: {}",
        .noOwnFolder = "ohjelman omaa kansiota ei löydy: {}",
        .windowNotLoaded = "ikkunaosaa ei voi ladata: {}",
        .windowNoEntry = "ikkunaosasta {} puuttuu aloituskohta",
        .terminalDumb = "pääte ei osaa sijoittaa tekstiä eikä näyttää värejä (TERM puuttuu tai on dumb)",
        .terminalInUse = "pääte on jo käytössä",
        .notATerminal = "vakiosyöte ja vakiotuloste eivät ole pääte",
        .terminalUnreadable = "päätteen asetuksia ei voi lukea: {}",
        .terminalNotRaw = "päätettä ei voi asettaa raakatilaan: {}",
        .noPipe = "putkea ei voi tehdä: {}",
        .moduleTooShort = "lyhyempi kuin ELF-otsake",
        .moduleNotElf = "ei ole ELF-tiedosto",
        .moduleForeign = "tehty toiselle koneelle",
        .moduleNotShared = "ei ole jaettu kirjasto",
        .moduleCutShort = "katkennut kesken",
        .moduleHeadersUnreadable = "otsakkeita ei voi lukea",
        .moduleNotExamined = "tiedostoa ei voi tutkia",
        .moduleNotRegular = "ei ole tavallinen tiedosto",
    },
};

}  // namespace kukka
