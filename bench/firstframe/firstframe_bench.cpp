// The app's start: the kelvaro executable started offscreen with --quit-after-first-frame, against two
// programs built beside this benchmark and started the same way: the least Qt Quick program (one window
// with one text) and the app's floor, a window holding only the login screen's controls (a StackView
// with two text fields and a button of Controls' Basic style, the style the app sets). Each is started 15
// times, in turn (after one start of each that is not counted, so all find their files in the page
// cache), and timed from before the process is made to the line it writes on its first frame; the peak
// resident size is the ended process's own (its rusage).
//   s_app, s_controls, s_minimal     median seconds to the first frame
//   mb_app, mb_controls, mb_minimal  median peak resident size
//   first_frame_vs_controls          the median of each start's app / controls window, the two started one
//                                    after the other; goal 1.2 (bench/goals.tsv): single ratios move by a
//                                    tenth from run to run, so the goal is the median of the alternating pairs
//   vs_controls_min, vs_controls_max the spread of those ratios; reported
//   first_frame_ratio                s_app / s_minimal; reported
//   controls_vs_minimal              s_controls / s_minimal; reported (what the kit's controls cost)
//   peak_memory_ratio                mb_app / mb_minimal; goal 1.5
// All run in a folder of their own (settings, caches, the app's shared folder) and under a user name
// of their own, so a running app of this user never takes the start over. The app is pointed at a
// closed loopback port: nothing of its start reaches the network.
//
// Where the start goes (this machine, loaded): the app's first frame came at 0.21 s against 0.06 s (3.2
// times) and its peak at 94 MB against 35 MB (2.7 times). The dynamic loader alone spends four times the
// minimal program's (LD_DEBUG=statistics: 32 against 8 million cycles, 30k against 17k relocations, 102
// against 60 libraries), and perf puts 29 % of the app's processor time in the loader and 33 % in the
// kernel mapping and faulting in pages. Of the 42 libraries the app links beyond the minimal program, about
// 30 come with the browser engine (its core library is 155 MB, with NSS, VPX, Opus, RE2, XML and XSLT, and
// X11 extensions); in one run the minimal program with only the browser engine's two Qt libraries preloaded
// came 35 ms later and peaked 21 MB higher, about a quarter of the time gap and a third of the memory gap,
// while Bluetooth and positioning preloaded change nothing measurable. Before its first frame the app also
// loads the Controls style plugins, all ten image-format plugins and two network-information plugins.
// Loading the browser engine only when a web page first opens is the largest single step; the rest is the
// app's own start (the graph, the window's and login screen's QML, Controls).
//
// Since then the engine's own code (the page profile and its header interceptor) is a plugin of its own
// that the app loads when the first page opens; the app links none of the engine's libraries, so its
// start loads 72 libraries (the minimal program 60) and relocates a fifth as much (104k relative
// relocations against 566k, 452k of them the engine's core library's). The executable also keeps its
// static initialisers and cold code in sections of their own: spread over its text, its 229 initialisers
// faulted in pages of it in over a hundred places, 64 kB at a time (2.3 MB of the peak). Two runs side by
// side with the previous app, the machine busy with other builds: before 3.25 and 4.02 (0.16-0.17 s
// against 0.04-0.05 s) and 2.69 (95 MB against 35 MB); after 2.68 and 2.82 (0.13-0.15 s) and 2.05 (72 MB).
// What stands in the way of the goals: the least window with the login screen's controls (a StackView,
// a text field and a button of Controls' Basic style) already comes at 1.45 times the minimal one's time
// and 1.15 times its memory, before any of the app's own work. Of the rest, perf puts about a fifth of the
// app's main thread in the QML engine's loading and type registration of the window's and the login
// screen's modules (with the loader thread's work, which the main thread waits for), 5 % in starting the
// network-path monitor (its plugins bring GIO, 2.5 MB), 3 % in the launch's ICU pattern generator, and
// Qt's image reader opens all ten image-format plugins to read the login screen's one SVG logo. The peak's
// largest parts beyond the minimal program's: the executable's own pages (13 MB), ICU (6 MB), Controls'
// libraries and the heap. Those are the app's shell, launch and kit, not this start's order; what each
// defers would change what the app knows at its first request or frame, so they stay.
//
// Third pass, counted with callgrind (instructions to the first frame do not depend on the load): 290
// million for the app against 87 million for the minimal program. Three steps of it were not the login
// screen's. The older screens' fourteen shared date formatters, each an ICU pattern generator lookup, were
// made with the appearance at launch (12 million); they are now made at first use. Qt Quick, on its first
// picture read from a file, opens every image-format plugin installed to list the suffixes it knows (ten
// plugins with nine codec libraries, 19 million), although the login screen shows one SVG logo; the logo is
// now drawn by the kit's resource SVG provider with Qt's SVG renderer alone, pixel for pixel what the SVG
// reader gives at the item's source size (the login tests' pictures are byte for byte those of before). And
// the system's network-path monitor (10 million, its plugins and GIO) and the launch's one settings write
// (the rating prompt's count of opens, two syncs to the disk, about 1.3 ms under strace) now run once the
// first frame is swapped (a start measured here ends at that frame, so neither is in its figures); until
// then the path reads as reachable, as the monitor reads a path it cannot tell. After: 247 million. Side by
// side with the previous app, three alternating runs on the machine with other builds: before 2.80-2.88
// (0.128-0.149 s against 0.045-0.053 s) and 2.14 (75-76 MB against 35 MB); after 2.31-2.34 (0.081-0.124 s
// against 0.035-0.053 s) and 1.86-1.87 (66 MB).
// What is left, in instructions: the QML loader thread 84 million against the minimal program's 19 (the
// Controls and Templates imports and their plugins; Templates' type registration alone is 18 million), the
// dynamic loader's start 50 against 24 (the executable's own relocations and the libraries it links; packed
// relative relocations would shrink its relocation table from 1.7 to 0.6 MB, but this mold writes no
// GLIBC_ABI_DT_RELR dependency and this glibc then refuses the executable), the window and the login screen
// made on the main thread 51 against 31. The font database's start (24 million in fontconfig) comes with
// the first font in both programs; the app's six face files add under 5 million, the translator 3. Of the
// 160 million the app spends beyond the minimal program, the QML imports on the loader thread (mostly
// Controls and its Templates) and the dynamic loader take 91, while 1.3 times the minimal program's count
// would be 113 million in all: with a Controls window on this Qt the goal stays out of reach.
//
// Fourth pass, the peak: the app held at its first frame (its one line blocked on a full pipe), its smaps and
// the kernel's page map read (MB here are thousands of kB). 62.8 MB resident against the minimal program's
// 36.0, 51 MB of it file pages against 30. The executable alone kept 11.4 MB: 5.9 of its 18.4 MB of code, 2.3
// of its 5.7 MB of read-only data and the whole 1.65 MB relocation table, although the start runs 0.5 MB of
// its code (1,550 functions, callgrind) and reads 0.1 MB of that data (lackey): the kernel maps 64 kB around
// each fault, and the start touched code in over a hundred places. The release build now compiles each
// function and datum into a section of its own, and lld links the app with those the start uses first
// (app/main/startorder.txt, written by bench/firstframe/startorder.py), its 46 thousand relative relocations
// packed (1.07 MB of the table become 15 kB; lld 14 writes no GLIBC_ABI_DT_RELR need, so a small assembler
// file names it). The executable's resident pages fell to 3.5 MB: code 0.7, read-only data 1.0 (merged strings
// and the resource blobs, which all share one name and of which the start reads a few bytes here and there),
// the relocations against Qt's symbols 0.58, and .data and .data.rel.ro (0.9 MB, each page written by a
// relocation). Side by side, alternating, three runs: before 1.77 (62 MB against 35 MB), after 1.53-1.54 (54 MB).
// The time ratio moved within its noise: before 2.2-2.4, after 2.1-2.3.
// The figure depends on how the executable's file sits in the page cache: a copy just written by cp kept a
// megabyte more at the first frame than the same file linked in place or read back from the disk (its pages
// come in larger blocks), so compare files that were linked where they run, or drop them from the cache first.
// Tried and not kept: GNU ld's packed relocations (its layout kept 2 MB more data resident and it cannot order
// sections), MADV_RANDOM on the executable (the kernel maps around a fault all the same), one malloc arena
// (0.1 MB) and trimming the heap at the first frame (50 kB: what the heap holds is in use).
// What is left beyond the minimal program's 36 MB, at 54.9: the heap, 5.7 MB more (the main arena 3.0 MB
// against 1.1, the QML loader thread's 2.9 against 1.1: Controls' and Templates' type registrations and the
// login screen's compiled units, all in use at the frame); Controls' libraries (Templates 2.1 MB, the Basic
// style 0.9); SQLite (1.3 MB: the offline queue is opened at launch, since whether it holds unsaved work
// decides the no-network banner); and the libraries the device links bring (Bluetooth 0.5 MB, positioning 0.2,
// the calendar reader 0.3), loaded and relocated at launch though the login uses none.
//
// Fifth pass, the peak again (held at the first frame, smaps): 55.2 MB against 36.0. What the start loaded
// or ran for nothing the login needs. The calendar file's store (libical) and the thermometers' Bluetooth
// LE radio are now parts of their own beside the browser part (lib/kelvaro/kelvarocalendar.so and
// kelvarothermometers.so, loaded by the device links on the calendar's first call and the first scan):
// the executable links 69 libraries instead of 71 and relocates 22.4k symbols and 101k relative
// relocations instead of 23.7k and 104k (LD_DEBUG=statistics), and neither library is mapped at the
// frame (Bluetooth 0.43 MB, libical 0.28). The desktop notifications connected to the session bus at
// launch, which starts Qt's bus thread and libdbus even where no bus answers (0.85 MB in all, 0.6 of it
// the two libraries' pages, measured against a start whose bus call was made to answer an unconnected
// bus): the notifier now asks for its bus when it first shows a notification. Three checks of the launch (the
// system version's pieces, the two outside clients' keys) were regular expressions, whose compile and
// match kept 0.43 MB of the expression engine's code resident; they are checked by hand. The start order
// list, written again after these changes (a stale one had left 0.3 MB more of the executable's text
// resident), is in app/main/startorder.txt. Held at the frame: 53.4 MB. Side by side with main's build,
// alternating, three runs of 15 starts: before 1.530-1.532 (53.8 MB against 35.2), after 1.476-1.480
// (52.0 MB); the time ratio moved within its noise (before 2.20-2.42, after 2.16-2.31).
// Left: positioning (0.2 MB), whose coordinate is the shift reminder's region and its geocoder's answer,
// so the manager the app holds links it; and the heap, Controls' libraries and SQLite, as above. The
// goal is met by a hair: any new library, thread or first-use step in the start spends the margin.
//
// Against the window of the login screen's controls, built beside the minimal one (two runs of the
// bench's table on the loaded machine): the controls window comes at 1.39-1.42 times the minimal
// window's time and peaks at 40 MB against 35; the app at 1.69-1.71 times the controls window (0.069-
// 0.113 s against 0.041-0.066 s) and at 55.6 MB, 1.58 times the minimal window's peak. Nothing of the
// app's start was changed in this pass; the gap is what the passes above describe: the app's QML
// modules' imports and types, the dynamic loader's share for the app's own executable, and the window
// and login screen made on the main thread.
//
// Next pass, a finding left as it is: the app's start makes ten threads before its first frame against the
// controls window's one (strace). Eight are Qt Gui's painting pool, which the software renderer's raster
// engine starts to fill and blend large areas in bands: the login screen's full-window gradient (drawn as a
// scaled pixmap) and the splash's full-window fill take it, the controls window's plain white clear does not.
// On a loaded machine the first frame then waits on eight new threads being scheduled. The pool is private
// to Qt Gui and the gradient and splash are what the login screen shows, so nothing was changed.
//
// The pass after, those threads (gdb on the pool's thread start, the painter's calls printed). They were not
// the gradient's: at the first frame the launch decision is under way, so the login screen shows its splash
// with the busy layer over it, and the gradient and the form lie under the opaque splash and are not drawn.
// The pool was started by the busy layer's translucent dim over the whole window (844 rows blended in
// bands, six threads) and by the splash's logo (a smoothed draw of a 192-pixel picture into 96 pixels, two
// threads; a smoothed draw takes the banded path even at one to one). Now the dim is drawn over the form
// only, not over the splash that hides it; both logos load at their drawn size (Qt Quick multiplies the
// source size by the screen's pixel ratio itself, so 192 was four times the pixels on a 2x screen) and the
// splash's logo, centred on whole pixels, is drawn unsmoothed, which copies it; and the fades (the splash
// out, the form in) begin once the splash has been drawn, not before the first frame. The start makes one
// thread before its first frame, the QML loader's, as the controls window does (strace). Callgrind, to the
// first frame: 249.7 million instructions before, 247.5 after (the controls window 128.3). Side by side,
// alternating, three runs of the bench on the machine with other builds: before 1.67-1.77 (0.100-0.112 s
// against 0.060-0.064 s) and 1.555-1.558 (54.8 MB against 35.2), after 1.70-1.72 and 1.541-1.542 (54.3 MB):
// the threads' start was a small part of the time at that load.
// The start order list, written again after these changes (42 of its 2,317 names changed), kept 0.1 MB less
// resident (54.4 against 54.3 MB, copies side by side). Linked in place, three runs at a load of 16: 1.74-1.81
// (0.127-0.131 s against 0.070-0.076 s) and 1.526-1.529 (54.0 MB against 35.3). Left, beyond the controls
// window's 40.4 MB: the executable's pages (4.4 MB), the heap (1.9 MB more), SQLite (1.2 MB: the offline
// queue, opened by the data manager's first synchronizer when the graph makes it at launch, before the
// window), Qt Network (0.9 MB more), ICU's time zones for the clock, Qt SVG for the two logos (0.4 MB),
// and the three Open Sans faces the login screen's texts are laid out in (0.6 MB).
// The pass after, SQLite. The data manager's factory of task-list synchronizers opened the offline queue
// with its first adapter, which the graph makes with the manager at launch, although with nobody signed in
// that adapter holds no synchronizer and nothing can be kept or sent. The queue is now opened when the first
// synchronizer for a signed-in user is made, before it counts, keeps or replays any row, so the rows an
// ended run left are recovered before anything is sent, in the same order. Three runs each, one after the
// other, the executable linked in place: before 1.529-1.533 (53.9-54.0 MB against 35.2), after 1.507-1.509
// (53.1 MB); with the start order list written again (27 names of the queue and SQLite gone) 1.4997-1.4999
// (52.8 MB). The time ratio moved within its noise (before 1.73-1.75 of the controls window, after
// 1.66-1.92). Left of SQLite: its library, linked and relocated at launch (0.26 MB resident, 0.15 of it
// its symbol tables). A launch that already knows its signed-in user still makes that user's synchronizer
// with the manager, and so opens the queue, before the window; this benchmark starts with nobody signed in.
//
// The pass after, against the controls window, callgrind per thread (to the process's end, so the end's
// teardown is in both): the app 264.1 million instructions (main thread 177.9, QML loader thread 86.2)
// against the controls window's 139.7 (88.4 and 51.2). Three steps were the start's for nothing:
// - Every QML plugin of the app was registered twice: once by the object each module's plugin library
//   brings and again by main.cpp's Q_IMPORT_QML_PLUGIN lines. Qt parses every static plugin's metadata at
//   each plugin look-up (a QFactoryLoader's indexOf, each QML import of a module with a plugin): 54 parses
//   of 10 thousand instructions each, 22 look-ups on the main thread before the first frame, 18 of them the
//   accessibility factory's (every class an Accessible attached property is first set on is looked up
//   there, 0.7 million each). main.cpp no longer imports them: 14.9 million in QFactoryLoader::metaData
//   became 7.5, the loader thread's plugin metadata 4.2 became 2.1.
// - The dynamic loader looks every symbol of every library up in the app's needed libraries in their
//   order, and the graph's link order put Qt Core 21st and the C++ library 22nd (after SQLite, ICU, the
//   codecs and the clients' libraries); the controls window names Qt's libraries first. The app now names
//   Qt Core, Gui, Qml, Quick, Controls and the C++ library first: the loader's start went from 45.2 to
//   37.2 million (the controls window's 27.5).
// - The login screen laid out, under its splash, two parts it shows only in some stores and for some
//   users: the single-sign-on box (its own title face, a text field, a button, a link) and the biometric
//   control (whose two symbols are in no Open Sans face, so its layout looked DejaVu Sans up as a fallback).
//   Each is now a file of its own that a Loader makes when it first shows, and keeps: eight font engines
//   before the first frame became seven (each is a fontconfig substitute and match, 2.2 million).
// All three: 264.1 million became 235.6 (main thread 152.7, loader thread 82.9); counted to the first frame
// only (callgrind dumping at the quit the frame asks for), 250.4 million became 222.6, the controls window's
// 132.0. The start order list, written again after these changes (18 names of 2,295 changed). Side by side,
// copies alternating, three runs each at a load of 14 to 18: before 1.77-1.91 (0.115-0.129 s against
// 0.065-0.070 s) and 1.496-1.497 (53.2 MB against 35.5), after 1.41-1.60 (0.095-0.116 s against
// 0.067-0.073 s) and 1.484-1.485 (52.8 MB). Linked in place, three runs at a load of 13: 1.44-1.89 and
// 1.476 (52.5 MB against 35.6). The time figure swings by a quarter between runs at that load; callgrind's
// counts are the measure of each step.
// Tried and not kept: making the alert card of the window's two alert views when the first alert shows
// (2.6 million more, its head4 face): an inline component of a bound document cannot be made by a Loader on
// this Qt ("Cannot instantiate bound component outside its creation context"); it would need a file of its
// own, with the presenter handed in.
// Left, per thread, beyond the controls window: the QML loader thread's resource look-ups (11.7 million:
// each qmldir and import path is looked up in each of the app's 90 resource trees, one or more per QML
// module), the seven font engines the form's and the alert cards' faces and sizes take (15 million, against
// the controls window's one), the accessibility look-ups (6.6 million), the app's own types' registration
// (4.5 million), and the libraries the graph links beyond Qt's (the loader's remaining 10 million).
//
// The pass after, the resource look-ups (callgrind per thread to the process's end, gdb on each resource
// address looked up). Each look-up walks all of the app's registered trees, about 80 thousand instructions,
// and the start made 231 of them. Two thirds were for nothing. The engine's file selector, which the graph
// meant to drop before its load, was still there: QQmlApplicationEngine makes it on its first load, not
// when it is made, so the graph found none to drop. It looked each QML file's folder up once per selector
// ("+Basic", "+C", "+unix", "+linux", "+debian", none of which the app or the Basic style has) before the
// file; it is now dropped as the load makes it (the engine marks the application right after). And the
// load looked its window's folder up for QML translations under 27 names of the locale, where the app
// ships none (its strings are its own translator's): the engine's UI language is left empty. 231 look-ups
// became 95, none of them a selector's folder or a translation; 235.6 million instructions became 222.7
// (main thread 152.6 to 146.7, QML loader thread 83.0 to 76.0), the controls window's 139.7.
// The window's two alert views made their cards at launch, with no alert to show: the card's title face
// (head4 semibold) was a font engine no other text of the first screen takes, and its texts, metrics and
// accessible parts were laid out and looked up under the opaque splash. The card is now a file of its own
// (AlertCard.qml) that each view's Loader makes when its first alert shows, and keeps: 222.7 million became
// 217.9 (main thread 142.7, loader thread 75.3). Both steps side by side with the previous app, copies
// alternating, three runs each at a load of 5 to 6: before 1.56-1.63 of the controls window (0.108-0.115 s
// against 0.069-0.074 s) and 1.49 (53 MB against 35), after 1.47-1.54 (0.107-0.113 s against
// 0.069-0.076 s) and 1.47 (52 MB). Main's two runs of the table before were 1.666 and 1.739, 1.483 and 1.479.
// Left of the look-ups: each module's qmldir and folder on each import path (Qt's modules are looked for
// in both resource paths before the system's folder), 95 walks of some 90 trees; fewer trees (the qmldir,
// the QML files and the pictures of each module are three) would shorten every walk. Left beyond the
// controls window otherwise: the login form's six faces and sizes (each engine's fontconfig set-up is 1.9
// million), the accessibility look-ups (5.5 million: each QML type an Accessible property is set on is
// looked for among every plugin's metadata, the app's static QML plugins among them), and Qt's own type
// registrations, the same in both programs.
//
// The pass after, the login screen's faces and items (callgrind to the first frame, dumping at the quit the
// frame asks for). At the first frame the opaque launch splash covers the whole page, yet everything under it
// was made, bound and laid out for that frame: the brand background, the logo and its title, the credential
// box (its two text fields, the button and the recovery links) and the questions link, with six font engines
// for their faces and sizes (a fontconfig substitute and match each) and their controls' accessible parts.
// All of it is now a file of its own (LoginForm.qml) that the page's Loader makes once the splash has been
// drawn, and keeps; it is made with its fade at the start, so it fades in as before. The mark is set in the
// event-loop pass after the first frame's swap: set in the swap's own handler, the form was made before the
// swap's other handlers ran, the benchmark's line among them (QML handlers run before plain connections), and
// 191.3 million instructions only became 190.0. After: 160.8 million (the controls window, counted the same
// way, 120.8), and no font engine is made before the first frame. The login tests' pictures, phone and tablet,
// are byte for byte those of before, apart from the box's last fade step (2 in a channel at most), which
// differs from run to run in both builds. The start order list, written again after this (113 names fewer),
// moved neither count nor peak. Side by side with main's build, alternating, five runs each: at a load of 38
// to 44, before 1.54-1.89 of the controls window (median 1.57) and 1.47 (52 MB against 35), after 1.26-1.48
// (median 1.39) and 1.38-1.39 (49 MB); with the list written again, at a load of 4, before 1.47-1.67
// (median 1.55) and 1.48, after 1.25-1.54 (median 1.41) and 1.38 (48-49 MB).
// Left: the faces' registration, 28.9 million of the 160.8, 24.1 of them fontconfig's own start, which the
// controls window spends for its first text and the app now spends only for it: the graph registers the six
// face files at launch, and the shell's style makes 41 fonts by face name at launch, each needing the
// registered family, though no text shows before the first frame. Registering on first use would need those
// fonts to name their family without it (the package's files lie in fontconfig's own folders, so the family
// would resolve to the same files either way). And the controller hides the splash a fixed time after it asks
// for the form, while the fade starts once the splash has been drawn and the form made: a late fade is cut
// short by its last step, as it already was before by the wait for the first frame.
//
// In the same pass, on the build before the login form was deferred, the QML modules' plugins and the resource
// look-ups (callgrind to the first frame; here 191.4 million instructions for the app against the controls window's
// 120.9). Each of the app's 27 QML modules was a static plugin: the object Qt links with a module's plugin library
// imports the plugin class, which holds nothing but a reference to the module's type registration (its qmldir names
// the plugin optional). Qt parses every static plugin's metadata at each plugin look-up: 18 accessibility look-ups
// (each class an Accessible property is first set on, 6.1 million in QFactoryLoader::indexOf) and the QML loader's
// search for a plugin at each of the app's imports (2.1 million in QStaticPlugin::metaData). That object now links
// the type registration alone (cmake/KvCommon.cmake, for every optional plugin of the tree), which registers the
// module's types when QML first imports it, as the plugin did; no plugin class is linked and the app has no static
// plugin. 191.4 million became 182.0 (QFactoryLoader::metaData 6.7 million to 5 thousand). The start order list,
// written again (108 names of the plugin classes gone, and the alert view's compiled bindings of its card, stale
// since the card is made on the first alert): 182.2. Side by side with main's build, alternating, ten pairs at a
// load of 1.6 to 2.3: before 1.46-1.64 of the controls window (median 1.55) and 1.47-1.48, after 1.43-1.55 (median
// 1.50) and 1.47 (52 MB against 35), lower in eight pairs of the ten.
// Tried and not kept: the app's resource folder (qrc:/qt/qml) searched after Qt's (qrc:/qt-project.org/imports)
// instead of first, since most imports are Qt's: 31 thousand instructions less, so the walks are not the imports'
// qmldir searches. They are the type loader's checks of each QML file and folder (58 and 14 walks) of the 66
// registered trees (the app's 56: a qmldir tree and a files tree per module), 5.9 million in all; merging each
// module's two trees would need Qt's internal qmldir generation and was left. Left beyond the controls window
// otherwise: the six font faces registered at launch (28.8 million with fontconfig's start, which the controls
// window pays at its first text), the dynamic loader (37.2 million against 27.5), the app's own types' registration
// (5.8), and the Basic style's impl plugin, which the busy indicator's import loads (the controls window shows
// none).
//
// The faces' registration after the first frame, tried and not kept yet. The six files' first family is "Open
// Sans" in each (fc-scan; the Light and Semibold files name "Open Sans Light" and "Open Sans Semibold" only
// second), so the font FontFaces::font gives once they are registered is "Open Sans" with the face's weight and
// slant, and a QFont that names it needs no font database until a text is laid out. What holds the registration
// at launch is the contract, not the fonts: font() answers none for a file not registered, and each caller (the
// graph's application font, the shell style's 41 fonts, the theme, UIFont) then takes systemFont(), whose
// QFontDatabase::systemFont starts fontconfig by itself. Tried: a font named from the file's presence alone (a
// stat), the style's fonts and the application font made so, and the graph registering once the first frame is
// swapped, ahead of the login form. The login, side menu and kit pictures stayed byte for byte those of
// before (apart from the box's last fade step and the pictures that differ between two runs of the same build),
// but the roster's search pictures did not: a text row differs by 1 in a channel (241 bytes), the same against
// two runs of the previous build. Most likely a screen made without the graph (as the tests make it) drew the
// style's fonts before anything registered, and the system's copy of a file draws unlike its registered copy. So
// the registration must precede every first text wherever it is laid out, not only the app's first frame: the
// style's fonts registering on their first read, then every screen's pictures compared again (My Schedule,
// settings and messages were not yet) and the instructions to the first frame counted, before it is kept.
//
// The pass after, the dynamic loader and the spinner (callgrind to the first frame, dumping at the quit the frame
// asks for; main's build 158.7-158.8 million instructions in three runs, the controls window 131.9 counted the
// same way). Qt's libraries bind all their calls when they are loaded, and each look-up walks the executable's
// needed libraries in their order before those libraries' own (LD_DEBUG=symbols): the 2,163 look-ups that end in
// the C library walked 29.4 libraries each, since the app named it 24th of its 25, after SQLite, ICU, the codecs
// and the clients' libraries (the controls window's walk 12.9). The app now names the maths, unwinder and C
// libraries right after the C++ library, in the order they had (through the linker: the compiler driver drops a
// -lm or -lc it is given and adds them at the end): 14.4 each, 322 thousand steps became 301 thousand (the
// controls window 233), the loader's start 37.16 million became 35.97, and the whole 156.4-156.5. The launch's
// busy layer showed the Basic style's spinner at the first frame, whose file imports the style's implementation
// module: its plugin library was the only one the app loaded before its first frame that the controls window does not,
// and with its types' registration and the spinner's own file it cost 3.8 million. The spinner is now a file of
// its own (LoginBusyIndicator.qml) that the page's Loader makes in the pass after the first frame, as it makes the
// form, and keeps: the busy layer's dark box shows at the first frame and its spinner, the same size and place,
// one frame later. After: 152.6 million, and the app loads the same five plugins as the controls window before
// its first frame. The start order list, written again (4 names added), moved neither count. Side by side with
// main's build, alternating, seven pairs at a load of 11 to 12: before 1.23-1.34 of the controls window (median
// 1.31) and 1.372-1.375 (48.7-48.8 MB against 35.5), after 1.11-1.29 (median 1.20) and 1.356-1.359 (48.1-48.2
// MB), lower in all seven pairs; six pairs at a load of 5, before the list was written again: before 1.22-1.41
// (median 1.27) and 1.37-1.38, after 1.15-1.30 (median 1.25) and 1.36.
// Tried and not kept: Qt's Templates, QML models and OpenGL libraries, which Controls and Quick need and the app
// does not, named by the app (--no-as-needed) right after the C library: 156.4 million became 156.1, and named
// before the C++ library 156.9 (they pushed the C library back); ICU's common library, Qt DBus and Qt Network named
// before SQLite: 156.2. Both are within a few tenths of a million, for needed entries the app does not use itself
// or a longer list to keep in order.
// Left beyond the controls window: the loader's 36.0 million against 27.5 (the executable's 25 thousand symbol
// relocations, 9.5 thousand of them to Qt's built-in metatype interfaces in moc's tables and 4.3 thousand to the
// C++ type-information vtables, and the nine libraries it links that the controls window does not: SQLite,
// positioning, the two coroutine libraries, keychain, plist, JSON, SVG and WebP, each needed where it is used), the
// resource trees' look-ups (QResource::isValid, 5.9 million against 1.4: 126 checks, each walking every
// registered tree) and the app's own types' registration (UICore's 49 types 2.0 million, UIComponents' 1.9, the
// login's 0.5).
// The faces' registration after the first frame, kept. Why the roster's search pictures differed: they differ between
// two runs of main's build as well. What moves is the search bar's "Cancel" label (48 by 12 pixels, 1 in a channel, as
// an opacity just short of 1 gives: it slides and fades in over 200 ms as the field takes focus) and the field's text
// cursor (2 by 22 pixels, its blink); the kit's search picture moves the same way. No face is involved: the package's
// files lie in fontconfig's own folders, so a text laid out before the registration takes the system's copy of the very
// file it registers, and a program drawing the six faces' texts in "Open Sans" (three sizes, each weight and slant)
// gives the same pixels with and without the files registered. Now FontFaces::font (and isAvailable) registers the
// default folder on its first call, so every lookup of the kit (the theme, UIFont, the older screens' fixed fonts, the
// labour chart) registers before its first text, with or without the graph; the shell style's 41 fonts and the
// application font are named "Open Sans" with the face's weight and slant from the file's presence
// (FontFaces::fontBeforeRegistration: a stat, no font database), which a test holds equal to the registered faces'
// fonts; and the graph registers once the first frame is swapped, at the latest. In the app the login form comes first,
// in the same pass of the event loop (its mark's zero timer was posted before the graph's queued call), and its first
// font lookup registers before its first text is laid out (gdb: the registration, then the font database's first
// match). A machine without the package names none and falls back as before. Callgrind to the first frame (dumping at
// the quit the frame asks for), two runs each: main's build 158.8 million instructions, after 126.7, with no
// QFontDatabase or fontconfig before the frame (the controls window, counted the same way, 132.0, its first text's
// fontconfig start included); to the process's end 170.5 and 166.1. Side by side with main's build, alternating, five
// pairs at a load of 4.5 to 5.4: before 1.29-1.35 of the controls window (median 1.30) and 1.37 (49 MB against 35),
// after 1.07-1.18 (median 1.14) and 1.34-1.35 (48 MB). The pictures of the login, side menu, My Schedule, roster (and
// its older screens), settings, messages, kit and shell tests, phone and tablet (286): 206 byte for byte main's in the
// same build folder, the rest equal to another run of main's build or differing only where two runs of main's differ
// (the login box's fade step, the spinners, the cursor, the Cancel label). The start order list, written again (the
// registration's names gone, 25 lines changed): 126.7 million all the same; five more pairs at a load of 13 to 23:
// before 1.23-1.33 (median 1.30) and 1.37-1.38, after 1.02-1.11 (median 1.07) and 1.34.
// Both passes together (the loader's order, the spinner after the frame and the faces' registration): 120.5
// million instructions to the first frame, the controls window 131.9 counted the same way; one run of the bench
// at a load of 3, 1.04 of the controls window (59 ms against 57) and 1.33 (47.1 MB against 35.5).
//
// The pass after, the wall time to the first frame (nothing of the app changed). Three runs of the bench on main's
// build and three on this one, the machine's other work on other cores: 1.14-1.22 of the controls window (0.081-
// 0.087 s against 0.071-0.072 s), 11 to 15 ms. Before the first frame the app's two threads never run at once:
// the main thread waits in the synchronous load for the QML loader thread. Held at the frame (its line blocked on
// a full pipe, each thread's scheduler figures read), the wall time is within 3 ms of the two threads' run times
// added, and neither thread waited on a run queue: the main thread ran 50-55 ms in both programs (the controls
// window spends fontconfig's start, about 6 ms, at its first text; the app spends as much more before its main
// and in its launch), the loader thread 29.5-31.0 ms against 24.2-26.3. Marked with probes on the dynamic
// loader's and the programs' functions (perf; each start about a fifth slower for it), ten starts each: from the
// exec to main 30 ms against 24, of it the mapping 9 against 7 and the relocation 21-23 against 14-16; then the
// application object and the engine's construction (10 ms) alike, the options, the link channel, the graph and
// the launch 4 ms the controls window has not, and the load 44 ms against 40 (medians). The relocation, object by
// object: the executable's own 2.5 ms against 0.1 (25 thousand absolute relocations against 151 symbols, sorted by
// symbol, so the look-ups are few and the cost is the scattered writes and the pages they fault in over its 1.1
// MB of writable data); the nine libraries the controls window does not load 2.2 ms (SQLite 0.74, SVG 0.35, the
// two coroutine libraries 0.40, positioning 0.26, keychain 0.20, JSON 0.12, plist and WebP 0.10); and every other
// library's look-ups, walking past those nine, 0.5 ms more in all. The nine preloaded into the controls window
// (before its own libraries, so each look-up walks them first) made its start 1.06 and 1.15 times as long in two
// runs of 20 alternating starts (the same start against itself 0.999); one at a time, each within the noise
// (0.98-1.03). Callgrind per thread, to the process's end (the app's end starts fontconfig in the font database's
// destructor, 24 million on the main thread): the loader thread 69.9 million instructions against 51.3, the rest
// of the difference the resource trees' look-ups (QResource::isValid 5.5 million against 1.3, QFileInfo::isFile
// 4.1 against 0.4, absoluteFilePath 3.0 against 0.4), the app's own modules' types (4.5) and the qmldir reads
// (3.0 against 1.3); the LD_DEBUG statistics' cycle counts of the loader (6.9 against 5.4 million) do not hold
// the relocation's faults and are no measure of it here.
// Left: about 5 ms of the gap is the nine libraries, each mapped and relocated at every start. Of them SQLite
// (the offline queue, opened with the first signed-in synchronizer) and positioning (the shift reminder's
// region) do nothing before the first frame; loaded at their first use, as the browser, calendar and thermometer
// parts are, they would take about 1 ms with them, a change in their owners' modules. The executable's 2.5 ms is
// what moc's tables and the classes' type information point at in Qt and the C++ library. Not tried: an
// asynchronous load of the window begun before the graph and the launch, to run the loader thread beside them;
// it would hide at most their 4 ms, and the loader thread stops at each plugin's engine set-up until the main
// thread answers.
//
// Then that asynchronous compile, tried and not kept. The window's and the login screen's files were handed to the
// engine as asynchronous components as the launch began, for the QML loader thread to compile while the main thread
// ran the launch. Timed in a scratch build (twenty starts of each, alternating, on four cores): the graph takes
// 0.5-0.8 ms and the engine's construction 3.5-4.8 ms before that point, and the launch only 1.2-1.8 ms after it, so
// little was left to hide; the load itself took 26.1 ms (median) without the early compile and 30.8 ms with it. An
// asynchronous compile advances only as the main thread's event loop hands each finished file on, and the launch gave
// it a turn or two. Six pairs of the bench on the same builds: 1.08-1.17 of the controls window before, 1.09-1.23
// after.
//
// Then two more steps, measured and not kept (callgrind to the process's end; main's build 155.5-155.7 million
// instructions):
// - The app's resource trees, one per module instead of two: each module's qmldir and its files compiled by one rcc
//   run into one tree, in a scratch build (the app's 56 trees became 27). 155.5 million became 152.6, about what 54
//   trees more cost the controls window (1.6 million) and the app (6.6 million, preloaded in a library of their own)
//   let expect. Forty starts of each, alternating on one core, twice: medians 50.7 and 50.2 ms before, 50.0 and 51.2
//   ms after, within the noise; and it would need Qt's generated resource lists rewritten for every module.
// - The app's QML compiled to byte code only, as the test build's is: the executable's 47 MB became 36, its symbol
//   relocations 25 thousand became 18 (the compiled bindings' tables name Qt's metatypes, 7 thousand of them in
//   .data), and 155.7 million instructions became 151.3. Forty starts each on one core, twice: medians 56.7 and 57.1
//   ms before, 52.6 and 55.8 ms after. But the bindings then run as byte code, and the scrolling benchmarks' frames
//   grew (one run each, medians): My Schedule 1.75 to 1.90 ms, the task-list grid 0.87 to 1.31 ms, the roster day
//   2.22 to 2.33 ms. The release build keeps its compiled bindings.
// What the figure does with nothing changed: four runs of this bench within minutes on a quiet machine read 1.02,
// 1.04, 1.09 and 1.24 of the controls window; starts timed one after another (twenty of each, alternating) read 1.15
// pinned to one core, 1.12 on two, 1.06 and 1.16 on four, 1.01 and 1.19 on all fifteen. On one core the app came
// 7 ms after the controls window (54.3 against 47.1 ms): its own processor time, not its two threads' hand-offs (36
// context switches against 16 to the process's end).
// Of those 7 ms the dynamic loader's symbol lookups are not much: LD_DEBUG=statistics, three starts of each, puts the
// relocation at 4.0 and 4.4 million cycles for the app (the first, colder start 5.5; 22.4 thousand lookups, 46.7
// thousand more answered from the loader's cache) against 3.4-3.9 million for the controls window (18.7 and 21.1
// thousand): about 0.2 ms.
//
// On another processor (2.7 GHz, AVX-512, one megabyte of second-level cache a core) the figure reads 1.20-1.21 of
// the controls window (28.3 ms against 23.4 in the bench's table). perf (processor clock at 20 kHz, forty starts of
// each pinned to one core, to the process's end): 29.8 thousand samples of the app's two threads against 21.1. The
// QML loader thread is 9.3 against 6.6; of the main thread's 6.1 thousand more, the dynamic loader 2.2 (its symbol
// lookups 5.1 against 3.7 thousand, the relocation loop 1.5 against 0.9), the kernel 1.8 (perf stat, twenty starts:
// 3,301 page faults against 2,710) and Qt Qml and Core 1.8. The loader's final count is 24.3 thousand lookups against
// 20.3 (LD_DEBUG=statistics), each walking past the libraries the controls window does not load.
// Tried and not kept: SQLite and WebP linked from their static archives (the executable 47.3 -> 48.9 MB, two libraries
// fewer to map and relocate). Forty alternating starts of each on one core, twice: 1.175 and 1.177 of the controls
// window before, 1.163 and 1.171 after, about 0.3 ms; a second way of linking two libraries for a percent.
//
// The pass after, the look-ups' walk (LD_DEBUG=symbols,bindings, to the process's end). The app named Qt's five
// libraries and the C and C++ runtime first, the rest in the graph's order, and its other libraries' needs came
// after: a symbol of SQLite, the Templates library, D-Bus or ICU, looked up from those libraries themselves, walked
// twelve to forty libraries. 24.1 thousand bindings took 298 thousand steps (the controls window 233 thousand for
// 20.1 thousand). The link now names, after that prefix, every library ten or more look-ups end in, the most
// looked-up first (app/main/neededorder.txt, written by bench/firstframe/neededorder.py from one start's
// bindings): 56 entries more, the same 71 libraries loaded, and 298 thousand steps became 235 thousand. Marked with
// a preloaded library's constructor and the first frame's line, pinned to one core, starts alternating: 150 pairs,
// 0.8 ms less to the libraries' constructors and 0.6 ms to the first frame (44 ms); 200 pairs on a slower hour, 1.1
// and 1.2 ms (58 ms). Pairs of the bench, within its noise: six read 1.07-1.16 after against 1.12-1.21 before, eight
// more medians of 1.145 after and 1.135 before.
// Left, from the same marks on one slow start (60.9 ms against the controls window's 53.7): the nine libraries'
// mapping and relocation 1.9 ms even in the best order, the executable's own relocation 1.1 ms (25 thousand absolute
// relocations: 18 thousand in .data.rel.ro, the type information and moc's tables, and 7 thousand in .data, the
// compiled bindings' function tables of 397 files, there because their element type has a destructor), its static
// initialisers 0.4 ms, and from main to the first frame 3.8 ms more (the engine's construction, the application
// object and the window's creation). Page faults: 3,366 against 2,797, about 0.5 ms at this machine's 1 to 1.4 us.
//
// Then, nothing of the start changed. Callgrind cut at the first frame (each program's work to its quit): the app
// 118.1 million instructions, the controls window 120.9 million. The controls window reads the font configuration
// for its first text (24 million, on the main thread after its load); the app's first frame shows the splash, no
// text, and reads it only at exit. Without it the app does about 21 million more, the work the passes above name.
// strace of one start each (futex and poll, timed): before the frame the main thread and the QML loader thread
// take turns, never both waiting (0.01 ms in all), the main thread waiting 70 of 117 ms (strace's pace) on the
// loader's imports. So the app's start is one thread's work at a time, and it is not waiting on anything else.
// Tried and not kept: a second engine, on a thread of its own, importing the window's modules (Controls, its
// Templates, the kit's) while the main thread read its options, opened the link channel and made the graph, so that
// the main engine would find their types registered. Thirty starts of each in turn, twice: 63.0 and 68.5 ms before,
// 71.0 and 75.3 ms with it (the controls window 55.9 and 63.8): slower.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char **environ;

namespace {

constexpr int firstFrameRuns = 15;
constexpr int firstFrameTimeoutMs = 120000;

struct StartFigures {
    double seconds = 0;
    double peakMb = 0;
};

/** The children's environment: this one's, with the overrides in `set`. */
std::vector<std::string> childEnvironment(const std::vector<std::pair<std::string, std::string>> &set)
{
    std::vector<std::string> out;
    for (char **e = environ; *e; ++e) {
        const std::string entry(*e);
        const auto name = entry.substr(0, entry.find('='));
        if (std::ranges::none_of(set, [&](const auto &kv) { return kv.first == name; }))
            out.push_back(entry);
    }
    for (const auto &[name, value] : set)
        out.push_back(name + '=' + value);
    return out;
}

std::vector<char *> pointers(std::vector<std::string> &strings)
{
    std::vector<char *> out;
    for (auto &s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

/** One start to the first frame; none when the program ended, failed or took too long without one. */
std::optional<StartFigures> startOnce(std::vector<std::string> argv, std::vector<std::string> &env)
{
    std::array<int, 2> out{};
    if (pipe2(out.data(), O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    auto args = pointers(argv);
    auto envp = pointers(env);
    pid_t pid = 0;
    const auto t0 = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return std::nullopt;
    }

    std::string seen;
    std::optional<double> seconds;
    while (!seconds) {
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, firstFrameTimeoutMs) <= 0)
            break;
        std::array<char, 256> buffer{};
        const ssize_t n = read(out[0], buffer.data(), buffer.size());
        if (n <= 0)
            break;
        seen.append(buffer.data(), std::size_t(n));
        if (seen.find("first frame\n") != std::string::npos)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    close(out[0]);
    if (!seconds)
        kill(pid, SIGKILL);
    // A program that does not end after its frame is ended: the start is what is measured.
    int status = 0;
    rusage usage{};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    pid_t ended = 0;
    while ((ended = wait4(pid, &status, WNOHANG, &usage)) == 0) {
        if (std::chrono::steady_clock::now() > deadline)
            kill(pid, SIGKILL);
        usleep(10000);
    }
    if (ended != pid || !seconds)
        return std::nullopt;
    return StartFigures{*seconds, double(usage.ru_maxrss) / 1024.0};
}

double median(std::vector<double> values)
{
    std::ranges::sort(values);
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BM_FirstFrame(benchmark::State &state)
{
    namespace fs = std::filesystem;
    std::string folderTemplate = (fs::temp_directory_path() / "kelvaro-firstframe.XXXXXX").string();
    if (!mkdtemp(folderTemplate.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path folder(folderTemplate);
    fs::create_directories(folder / "run");
    fs::permissions(folder / "run", fs::perms::owner_all);
    std::vector<std::string> env = childEnvironment({
        {"QT_QPA_PLATFORM", "offscreen"},
        {"XDG_CONFIG_HOME", (folder / "config").string()},
        {"XDG_DATA_HOME", (folder / "data").string()},
        {"XDG_CACHE_HOME", (folder / "cache").string()},
        {"XDG_RUNTIME_DIR", (folder / "run").string()},
        {"KELVARO_GROUP_DIR", (folder / "group").string()},
        {"USER", "kelvaro-firstframe-" + std::to_string(getpid())},
    });
    const std::vector<std::string> app{
        KV_FIRSTFRAME_APP, "--quit-after-first-frame", "--in-memory-keychain", "--server", "http://127.0.0.1:9"};
    const std::vector<std::string> minimal{KV_FIRSTFRAME_MINIMAL};
    const std::vector<std::string> controls{KV_FIRSTFRAME_CONTROLS};

    std::vector<double> appSeconds, controlsSeconds, minimalSeconds, appMb, controlsMb, minimalMb, vsControls;
    bool failed = false;
    for (auto _ : state) {
        for (int run = -1; run < firstFrameRuns && !failed; ++run) {
            const auto a = startOnce(app, env);
            const auto c = startOnce(controls, env);
            const auto m = startOnce(minimal, env);
            failed = !a || !c || !m;
            if (failed || run < 0)
                continue;
            appSeconds.push_back(a->seconds);
            controlsSeconds.push_back(c->seconds);
            vsControls.push_back(a->seconds / c->seconds);
            minimalSeconds.push_back(m->seconds);
            appMb.push_back(a->peakMb);
            controlsMb.push_back(c->peakMb);
            minimalMb.push_back(m->peakMb);
        }
        state.SetIterationTime(failed ? 0 : median(appSeconds));
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    if (failed) {
        state.SkipWithError("a start ended without its first frame");
        return;
    }
    const double sApp = median(appSeconds);
    const double sControls = median(controlsSeconds);
    const double sMinimal = median(minimalSeconds);
    const double mbApp = median(appMb);
    const double mbControls = median(controlsMb);
    const double mbMinimal = median(minimalMb);
    state.counters["s_app"] = sApp;
    state.counters["s_controls"] = sControls;
    state.counters["s_minimal"] = sMinimal;
    state.counters["mb_app"] = mbApp;
    state.counters["mb_controls"] = mbControls;
    state.counters["mb_minimal"] = mbMinimal;
    const double vsControlsMedian = median(vsControls);
    const auto [vsControlsMin, vsControlsMax] = std::ranges::minmax(vsControls);
    state.counters["first_frame_vs_controls"] = vsControlsMedian;
    state.counters["vs_controls_min"] = vsControlsMin;
    state.counters["vs_controls_max"] = vsControlsMax;
    state.counters["first_frame_ratio"] = sApp / sMinimal;
    state.counters["controls_vs_minimal"] = sControls / sMinimal;
    state.counters["peak_memory_ratio"] = mbApp / mbMinimal;
    std::printf("first frame: app %.3f s, controls window %.3f s, minimal window %.3f s; app against controls %.2f "
                "(median of %zu pairs, %.2f-%.2f), against minimal %.2f; peak memory: app %.0f MB, controls %.0f MB, "
                "minimal %.0f MB, ratio %.2f\n",
        sApp, sControls, sMinimal, vsControlsMedian, vsControls.size(), vsControlsMin, vsControlsMax, sApp / sMinimal,
        mbApp, mbControls, mbMinimal, mbApp / mbMinimal);
}

BENCHMARK(BM_FirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
