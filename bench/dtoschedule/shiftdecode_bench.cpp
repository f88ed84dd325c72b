// Decoding throughput of shift records against simdjson reading the same bytes without building
// records. The figure to watch is the counter "throughput_ratio" (see decodeharness.h): the time of
// a parse that reads every value over the time of a full decode, both measured in this run.
//
// Where the time goes (perf over BM_FacadeDocument and BM_ShiftDecode, 5 MB of shifts):
//   - The facade's document took three times simdjson's bare parse. Two fifths of it was the check that
//     refuses answers too dense for their memory budget: a byte-at-a-time walk with a branch per byte,
//     as slow as the parse itself. It now counts a bound sixteen bytes at a time and walks byte by
//     byte only when the bound does not clear the answer.
//   - A fifth of the document is the kernel handing out pages: an answer past 1 MB gets a parser of
//     its own that is not kept (see parsememory_bench.cpp), so its buffers are new memory every time,
//     while the baselines reuse one parser. With a kept parser the document costs about 1.2 times
//     the bare parse, but keeping one would hold fifteen times the largest answer per thread.
//   - Building the records: gathering an object's members is the largest part; a third of it was one
//     stall, a 16-byte load of a simdjson element just written as two 8-byte words, now copied word by
//     word. The field loop pushed and popped a coding-path step per field; it now renames one step
//     per record. What is left is about a microsecond per shift: key matching, one virtual read per
//     field, the record's allocation and its texts.
//   - The page faults of that parser, which is not kept (perf stat: about 1,600 per decode, the kernel
//     handing out and clearing 4 KB pages), are now about 530: the document's tape is made before the
//     parse and advised for 2 MB pages (json.cpp, parseLarge; only buffers of 32 MB or more, which the C
//     library maps by themselves, so the string buffer of this answer keeps small pages). Side by side on
//     a loaded machine, alternating the two builds, three rounds: BM_FacadeDocument 11.4-12.5 ms before
//     and 7.5-11.4 ms after; throughput_ratio 0.38-0.39 before and 0.46-0.52 after.
//   - What stands between this and the goal of 0.75 is the design, not a hot spot. At 0.75 a decode may
//     take 4/3 of the parse and walk (6.3 + 2.8 ms here, 12.2 ms in all); the facade builds the whole
//     parser document first (the bare parse, its copy of the text and its tape) and then walks it once
//     more to gather each record's members (about as long as the baseline's walk) before the fields are
//     read. Reaching the goal needs records built while the parser goes through the text, with no tape
//     in between, behind the same Value and cursor interface.
//   - Instructions of one decode (callgrind, the bench's own binary): 134.5 M, against 73.7 M for the
//     baseline's parse and walk (54.0 M and 19.7 M). The facade's document is 68.8 M: the parse 52.8 M,
//     the budget check's bound 16 M. The records are 65.7 M, of which gathering the members is 26.8 M
//     and each field's read (its virtual call, the number or text, the record's allocation) the rest.
//     At 0.75 a decode may cost about 98 M, less than the parse and the members' gathering plus the
//     fields' reads themselves.
//   - Tried and not kept, each measured side by side in one run, alternating, four to five rounds on a
//     loaded machine:
//     * Records read on demand: the parser's on-demand reader going through the text, each member read
//       straight into its field, the parsed document only for codecs that cannot read that way and for
//       any failure (so that errors keep their form). The installed parser carries its on-demand reader
//       only for the build's baseline processor, which reads a byte at a time, so the reader had to live
//       in a file of its own compiled for AVX2, with every value handed over through a call: 152.6 M
//       instructions (its first stage and the budget check 35 M, the reading 117 M, of which the
//       members' and values' calls into the reader 56 M); throughput_ratio 0.44-0.47 against 0.45-0.49.
//       Faster on-demand decoding needs the field tables compiled together with the reader's inline
//       code, which field tables in headers, instantiated in every record's own file, do not allow.
//     * Members read into their fields as they come, in one pass instead of gathering them first (table
//       order again after a failure, so that the same error is reported): 69.9 M for the records
//       instead of 65.7 M, and no change in time (0.46-0.50 against 0.45-0.50).
//   - Kept: the budget check's bound looks at each byte once, taking whether the byte before goes on
//     with a scalar from the previous block's lanes, shifted in by one, instead of loading and
//     classifying every block twice: the document 68.8 M -> 65.8 M, the decode 134.5 M -> 131.5 M
//     instructions. In time it is within the noise of a loaded machine (four alternating rounds:
//     0.46-0.50 before, 0.46-0.51 after).
//   - Counted again (callgrind, one decode in the bench's own binary, both builds side by side): 135.0 M
//     for the decode, against 72.5 M for the baseline's parse and walk; the document 65.8 M of it (the
//     parse 52.8 M, the budget bound 13.0 M), gathering the members 32.5 M, and the record's own loop
//     11.2 M, more than a quarter of which set up every member's slot before any member was read.
//   - Tried and not kept: the budget check taken from the parser's first stage, which finds every
//     structural character and every value's first byte anyway (its index), instead of from a walk of its
//     own. The two stages ran one at a time with the check between them, and the tape was made only once
//     the index cleared the answer. On any text the parser reads, the index gives the walk's count exactly,
//     and the document fell from 65.8 M to 52.8 M instructions (the decode 135.0 M -> 122.2 M). But the
//     first stage spends before the check can refuse: the parser's copy of the text and four bytes of index
//     per structural character. The hostile answer of parsememory_bench.cpp then peaked at about five times
//     its size, against its bound of one, where the walk refuses it before the parser takes any memory.
//   - Kept, each step counted as above:
//     * A record's member slots are no longer set up front: a slot is written when its key is found and read
//       only then (-3.7 M).
//     * Gathering is flattened, so that the parser's typed reads of each value, which the compiler left out
//       of line at a call per number, are inlined; a key read by more than one field is read once and its
//       value copied (-6.5 M: gathering 32.5 M -> 26.0 M). The list's cursor is flattened the same way (-0.1 M;
//       -0.9 M in json_bench.cpp).
//     * The budget bound keeps the bytes that end a scalar rather than those that go on with one, two
//       vector inversions fewer a block (13.0 M -> 12.7 M).
//     The decode is 124.3 M instructions (-8 %). In time, eight alternating rounds pinned to one core of a
//     loaded machine (load average 3 to 6): throughput_ratio 0.47-0.52 before, 0.50-0.57 after.
//   - The page faults of the parser that is not kept are about 700 per decode (perf stat), three quarters
//     of them in the second stage (perf record). That stage writes the tape, in large pages already (about
//     four large-page faults a decode), and the strings, whose 8.7 MB buffer comes from the C library's
//     heap, trimmed once a decode (strace: one brk a decode). Fewer needs a parser kept between large
//     answers or the allocator's settings changed for the whole process; the memory budget allows neither.
//     The parser still copies the text: it reads in place only text with its padding allocated behind it,
//     and a QByteArrayView does not say what lies behind its bytes.
//   - A second processor level for the decoders (built for x86-64-v3 beside the baseline, picked at run
//     time) is not built: the whole decode tree built that way measured 0.54/0.74/0.74 against
//     0.83/0.65/0.56 for the baseline in three alternating rounds, within the noise. perf of this bench's
//     BM_ShiftDecode shows why: simdjson's parse, 30 % of the samples, already runs the kernel it picks at
//     run time (AVX-512 here); the kernel's page handling is 19 % and the C library 17 % (its copies
//     already in its own AVX-512 routine, the rest the allocator); of the facade's own 32 %, gathering the
//     members is 11 % (key matching that branches on each loaded byte), the budget bound 4 % (the one
//     vector loop, which wider vectors could at best halve), the texts 3 % and the fields' reads 3 %.
//   - Kept, two steps (callgrind, one decode in the bench's own binary: 124.3 M -> 115.7 M instructions, the
//     document 65.5 M -> 56.9 M):
//     * The text is parsed where it lies instead of being copied into the parser's padded buffer first: the
//       parser reads up to 64 bytes past the end, whatever they hold, and bytes in the same page as the
//       text's last byte can always be read (json.cpp, paddingReadable; all but one text in 64). The copy
//       was 2.7 % of the samples (perf) and takes the text's size again in memory.
//     * The budget check's bound is built a second time for AVX2, 32 bytes a block, chosen once at run time
//       (the baseline build still counts 16 at a time with its own byte shifts): 6 % of the samples -> 3 %.
//     In time, five alternating rounds pinned to one core (load average 6 to 7): throughput_ratio
//     0.50-0.56 before, 0.53-0.61 after.
//   - Tried and not kept: when the expected key does not match, the next three fields with keys of their
//     own tried before hashing (optional keys left out by the server): gathering 26.0 M -> 27.2 M.
//   - Where the rest goes (perf, after): simdjson's stages 33 % (of them stage 2's page faults in the
//     parser that is not kept), gathering the members 17-21 %, the record loop and the fields' reads about
//     10 %, the texts 5 %, the allocator 5 % (malloc_consolidate merging the freed records of the previous
//     answer when the next parser asks for its large buffers), the kernel's page handling 8 %.
//   - Kept: the decoded texts' shared copies (stringcache.cpp) were found by the hash's middle bits, which
//     barely differ between the days of one month ("2024-03-1x" differ in the high bytes of the last word
//     hashed, and a multiply carries those only upwards): a month's dates shared eight slots of the 1,024 and
//     pushed each other out, so 7,826 of the 48,269 texts of a decode (the first of the process) were made
//     anew (a conversion and an allocation each, and a copy of its own kept by each record). The slot now
//     comes from the top bits of the hash multiplied once more: 569 made anew, the decode 115.7 M -> 112.0 M
//     instructions (callgrind, the decode alone). In time, five alternating rounds pinned to one core (load
//     average 8 to 16): throughput_ratio 0.54-0.61 before, 0.57-0.61 after (leaving out rounds whose floor was
//     measured in a load spike); decode_ms 12.8-13.8 before, 11.3-13.7 after.
//   - Tried and not kept, counted as above:
//     * Members read off the parser's tape directly, the tape, its string buffer and the key table's arrays in
//       locals (through the parser's iterators the compiler loads them again after every store into a slot):
//       112.0 M -> 111.7 M, gathering 26.0 M -> 25.7 M, not worth reading the parser's internal layout. A
//       member costs about 90 instructions to gather (285,000 members, 13,000 of them not at the expected
//       position), nearly all of it the key's match and the value's slot, not the tape walk.
//     * Two slots a set in the text cache instead of one: as many instructions (a second compare on each hit
//       against the few texts that shared a slot).
//     * The large parser kept between answers, as the baselines keep theirs (a measure only: the memory
//       budget does not allow it): decode_ms 11.1-11.6 against 12.4-14.7, throughput_ratio 0.63-0.68 against
//       0.60-0.65. Even that stays short of 0.75: the gap is the design described above.
//   - Where the rest goes (perf, just before this step): simdjson's stage 2 23 % and stage 1 12 %,
//     gathering the members 15 %, the record loop 5 %, the kernel 12 % (the new parser's pages), the C
//     library 9 % (of it 4 % malloc_consolidate and unlink_chunk: the large requests of the next parser merge
//     the small chunks the previous answer's records freed, work of that destruction that falls inside the
//     next decode's time).
//   - Kept, two steps (callgrind, the decode alone: 112.0 M -> 106.9 M instructions; the records 55.1 M -> 50.0 M):
//     * A field's presence is a template argument of its table entry, so that each field's decode holds only
//       its own presence's rule instead of switching on it at every call: a required integer's decode 3.2 M ->
//       1.4 M, about ten instructions fewer a field.
//     * A record's found-member flags are cleared whole, a few stores of a known size: the small array that held
//       them set each of its forty flags in a loop of its own (2.1 M, about 160 instructions a record).
//     In time it is within the noise of a loaded machine (load average 9 to 11; five alternating rounds pinned
//     to one core, leaving out rounds whose floor was measured in a load spike): throughput_ratio 0.58-0.61
//     before, 0.57-0.60 after; decode_ms 11.2-13.1 before, 12.0-13.1 after.
//   - Tried and not kept: the expected key's first and last words read once, when the table is built, so that
//     matching a member's key loads only the key's own bytes, with no loop up to 16 bytes: as many
//     instructions (gathering 26.0 M either way; the compiler's loop over the words was already as short).
//   - Where the rest goes (perf, after; destruction and baselines included): simdjson's stage 2 25 % and
//     stage 1 13 %, gathering the members 18 %, the record loop 5 %, the texts 4 %, the budget bound 3 %, the
//     list's loop 3 % (of it nearly all the zeroing of each new record's 470 bytes before its constructor
//     runs, on memory not touched since the previous answer's records were freed), the C library's allocator
//     and the kernel's page handling about 6 % each. gatherMembers is about 90 instructions a member in
//     straight code (the key's match, the value's kind and scalar, the next member's position); the floor's
//     walk spends about 65 on each value. The gap to 0.75 is still the second walk over the parser's
//     document described above.
//   - Counted again (callgrind, the decode alone): 106.9 M instructions, the document 56.9 M of it (the parse
//     52.2 M, the budget bound 4.7 M), gathering the members 26.0 M, the shift's record loop 7.2 M, the texts
//     3.9 M. perf (this bench's BM_ShiftDecode pinned to one core): simdjson's stage 2 26 % and stage 1 13 %,
//     gathering 17 %, the record loop 5 %, the texts 4 %, the budget bound 3 %, the kernel's page handling
//     about 6 % and the C library's allocator about 5 %. Nothing new stands out: the gap is the one above.
//   - The floor and the decoder's parse go through the same simdjson library, the system's, which picks its
//     kernel once at run time: both run the same one (its AVX2 kernel on this machine, which has no AVX-512).
//   - Tried and not kept: the document's tape and string buffer each made again in a mapping of whole large
//     pages (a request 32 bytes short of whole 2 MB pages, which the C library maps as exactly that and the
//     kernel places on a 2 MB boundary), so that their first 2 MB would be a large page too, and the string
//     buffer (8.7 MB here) out of the heap. The bench's page faults rose from 62,000 to 127,000: the C library
//     writes its header into the mapping's first page before any advice, so that page's 2 MB can no longer be
//     one large page and all of it faults in small pages (a test of 8 MB written: 515 faults on the boundary,
//     198 where the mapping started anywhere). The string buffer alone in a 32 MB mapping of its own: 68,000 ->
//     114,000 faults; in the heap, part of its pages are still there from the previous answer.
//   - Bench mend (decodeharness.h): the floor was measured once per process, fifteen runs of each baseline in
//     one stretch of about 0.2 s after the first decoding benchmark, in wall time, so that a load spike in that
//     stretch moved the floor alone (the last full runs gave 0.606 and, with the floor spiked, 0.826). It is now
//     sampled between the benchmark's own decodes, one run of each baseline after every decode, and both sides
//     are timed in thread processor time as the other benches are: the same work on each side as before, the
//     best of each. Eleven alternating rounds pinned to one core of a loaded machine: throughput_ratio 0.54-0.92
//     before, three rounds' floors measured in a spike (0.92, 0.88, 0.84), and 0.52-0.63 after; in the rounds
//     with no spike on either side 0.59-0.64 before, 0.58-0.63 after. json_bench.cpp, the same rounds: 0.44-0.80
//     before, 0.34-0.62 after; with no spike on either side 0.53-0.60 before, 0.51-0.62 after.
//   - Kept: the last large parser is kept for the next answer until decoding has been idle a second, then freed
//     by a timer waiting on a thread of its own (json.cpp, KeptParser; for any thread, and only for answers up
//     to 8 MB). Large answers come in bursts, as sign-in's do, and this bench's decodes are one: the second
//     answer on reads with buffers whose pages are already there, so the kernel neither hands out nor clears
//     them and the C library no longer merges the previous answer's freed records for the parser's large
//     requests. At its peak nothing more is held than before (a kept parser too small for the next answer is
//     freed before a new one is made); between the answers of a burst, and for a second after it, it holds
//     about 4.4 times its last answer (parsememory_bench.cpp), and once freed as much stays as before. The
//     budget check still refuses a hostile answer before any parser is taken. Instructions do not move
//     (callgrind, the decode alone: 106.8 M before, 107.0 M after, the document 56.9 M of either): the time
//     was the kernel's. Page faults (perf stat, the whole run, floor included): about 535 a decode before,
//     330 after (what is left is mostly the records' memory, new after the heap was trimmed). Ten alternating
//     rounds pinned to one core (load average 3 to 6): throughput_ratio 0.542-0.633 before (median 0.582),
//     0.653-0.674 after (median 0.658); decode_ms 10.9-12.8 (median 11.7) before, 10.0-10.4 (median 10.2)
//     after. This is about what the measure of a parser kept for good gave (0.63-0.68, above).
//   - Where it goes now (perf, after): the decode is about two fifths of the bench's samples, the document half
//     of it, about as long as the floor's parse (which copies the text, where the document reads it in place);
//     the records the other half, against the floor's walk at two fifths of that: gathering the members about
//     a quarter of the decode, the record loop and the fields' reads about an eighth, the texts 5 %, the C
//     library's allocator about 3 % of all samples (the untimed destruction's frees among them), the kernel's
//     page handling about 1 %. The gap left to 0.75 is the records' second walk over the document, as above.
//   - Kept: an answer read with the kept parser is checked against its budget between the parser's two stages,
//     from the first stage's index, instead of by the bound's walk before the parse (json.cpp,
//     parseKeptWithinBudget). The kept parser already holds the memory that stage writes, at most four bytes
//     of index per byte of text, half the budget, so a hostile answer still costs no more than it may; the
//     index's length alone clears an everyday answer, and its entries are read one by one only when it does
//     not. A new parser, whose index would be new memory, still has the bound walk first. Callgrind, the
//     decode alone, from the second decode on (the first has no kept parser): 106.9 M -> 102.4 M instructions,
//     the document 56.9 M -> 52.2 M. Five alternating rounds pinned to one core (load average under 1):
//     throughput_ratio 0.653-0.661 before (one round 0.560), 0.658-0.681 after (one round 0.580).
//   - Left alone: the parser's large buffers mapped by the decoder itself (so that they neither merge the heap
//     nor stay in the C library's arena once freed): the parser owns them as arrays it frees itself, and a
//     kept parser already spares the second answer of a burst both costs.
//   - Kept, two steps in the record loop (callgrind, the decode alone, from the second decode on: 102.4 M -> 98.7 M
//     instructions; the records 50.2 M -> 46.5 M, the shift's own loop 7.2 M -> 6.2 M):
//     * The record's step of the coding path follows the field being read through a pointer the loop moves on,
//       one store a field, where renaming the step in the path loaded the path's array and wrote its key again
//       after every field's call (-2.2 M).
//     * A present integer, bool or double of the plain kind is stored by the table itself, from a member pointer
//       each such field hands it once when the table is built; any other value, a missing or null one too, still
//       goes through the field's virtual decode, so conversions and errors keep their form (-1.5 M: 22 of the
//       shift's 33 read fields, about ten instructions and a call fewer each). Testing the kind the entry expects
//       first, then the store, rather than switching on the store first, saved nothing more.
//     json_bench.cpp's BM_FacadeDecode: 136.2 M -> 133.7 M. In time, five alternating rounds pinned to one core
//     (load average 3 to 8): throughput_ratio 0.664-0.691 before, 0.701-0.715 after; decode_ms 6.96-7.23 before,
//     6.58-6.88 after. BM_FacadeDecode 0.631-0.652 before, 0.657-0.665 after. The after side's fifth round fell in a
//     load spike (0.592 and 0.549) and is left out.
//   - Left alone: the per-field call itself (a function pointer in the table instead of the virtual call would
//     spare one load a field, about 0.3 M); the list's cursor, about 57 instructions an element; each new record's
//     zeroing before its constructor, which the constructor's own member initialisers make redundant but which a
//     record without initialisers would need.
//   - Kept: a text field's read is one call, into the shared texts (Decoder::readString is inline), and a hit in
//     the texts' cache takes no saved registers (the cache reached through a plain thread pointer, not one that
//     is checked for its first use at every call; a miss made in a function of its own). Callgrind, the decode
//     alone, from the second decode on: 102.4 M -> 101.5 M instructions, the texts (readString and makeString)
//     4.7 M -> 3.5 M; json_bench.cpp's decode 136.2 M -> 134.2 M (its texts 11.9 M -> 9.5 M). Five alternating
//     rounds pinned to one core (load average 3 to 4): throughput_ratio 0.671-0.698 before, 0.694-0.716 after
//     (leaving out one round of each with a spike); json_bench.cpp 0.637-0.653 before, 0.655-0.670 after.
//   - Tried and not kept, counted as above:
//     * The expected key, the next expected position and whether another field shares the key in one entry a
//       field, with an entry past the last that matches no key, so that the usual member reads one entry and no
//       second table: gathering 26.0 M -> 27.1 M (the loop's registers spill more: the entry's address, the
//       next position and the flag are each kept across the value's read).
//     * A member's slot given its element's two words after its kind and scalar were read rather than before,
//       so that the document's tape need not be loaded again after the store: gathering 26.0 M -> 26.2 M.
//     * Only whether another field shares the key, as a bit of the next expected position, so that a member
//       whose key no other field reads skips the chain's table: gathering 26.0 M -> 26.2 M. The loop has no
//       register to spare: any value more it keeps across a member costs more than the load it saves.
//   - Kept, two steps (callgrind, the decode alone, from the second decode on, in a program that decodes the bench's
//     payload back to back: 97.8 M -> 97.4 M instructions; json_bench.cpp's 131.6 M -> 130.7 M):
//     * The table stores a present text, instant, and optional integer, bool, double or text of the plain kind
//       itself, as it already did the plain scalars (a text still through the shared copies): -0.3 M here, -0.6 M in
//       json_bench.cpp. Within the noise in time on its own.
//     * Gathering asks for the string buffer's bytes 512 past the key being read. perf put a fifth of gathering's
//       samples on the load of each key's length and the compare after it: the keys and texts are read in the order
//       stage 2 wrote them, 8.7 MB of them here, and out of the cache by then. One instruction more a member, the
//       count does not move. 1,024 bytes ahead measured as 512.
//     Rounds pinned to one core, alternating with the build before both steps, leaving out rounds in which either
//     side ran at the machine's slow pace (decode_ms 15-16 instead of 10): throughput_ratio 0.703-0.731 before,
//     0.709-0.752 after (four rounds, load average under 3), and in an earlier set 0.631-0.731 before, 0.743-0.748
//     after (four rounds, load average 14 to 17). json_bench.cpp's in the same rounds: 0.661-0.677 before,
//     0.688-0.699 after; 0.675-0.688 before, 0.693-0.717 after.
//   - Where the texts go (perf, json_bench.cpp, after): makeString is 8 % of the samples for 5 % of the
//     instructions; a third of its samples are the locked increment of the shared copy's count, and a third the load
//     of the slot's length (the 64 KB of slots do not stay in the first-level cache between records). The count is
//     the text's own: a copy that skipped it would have to live as long as every record holding it.
//   - Kept, two steps (callgrind, the decode alone, from the second decode on, back to back as above):
//     * A list's elements are read under one step of the coding path whose index follows the element being read
//       through a pointer, as the record's step follows its field, instead of a step pushed and popped for each
//       element; a list of records looks its table up once rather than through the guarded static at each element.
//       json_bench.cpp 130.7 M -> 129.7 M; here 97.40 M -> 97.47 M (this answer's lists are the shifts and, in half
//       of them, labour positions of one element: as many steps as before).
//     * A miss in the texts' shared copies replaces the slot only when its text was not read again in this document
//       since the last miss on it; a text of an earlier document gives way at once. Two texts that share a slot and
//       come in turn pushed each other out at every read, so that both were made anew each time (a conversion, an
//       allocation and the slot's copy, about 590 instructions). json_bench.cpp: texts made anew 4,868 -> 2,650 a
//       decode, 129.7 M -> 128.8 M. Here 522 -> 434, but 97.47 M -> 97.61 M: the slot's mark stored on each of the
//       48,000 hits costs more than the 90 misses spared.
//     In time within the noise, four sets of alternating rounds pinned to one core (load average 4 to 13), leaving
//     out rounds in which either side ran at the machine's slow pace (decode_ms 12 to 18 instead of 10) or with its
//     floor in a spike: throughput_ratio 0.708-0.759 before, 0.673-0.779 after (the last set, six rounds: 0.729-0.752
//     before, 0.738-0.763 after); decode_ms 9.5-10.4 before, 9.3-10.7 after.
//   - Tried and not kept: the shared copies' table twice as large (2,048 slots, 128 KB a thread), with the step above:
//     json_bench.cpp's texts made anew 2,639 -> 1,299 a decode, the decode -0.8 M instructions. Not timed: it doubles
//     what every decoding thread keeps, and the slots already miss the first-level cache.
//   - Where json_bench.cpp's decode goes beyond this one's pattern (see there): nested jobs, a job about 510
//     instructions; three small lists a row, whose allocations (20,500 a decode, about 200 instructions each) take the
//     C library's slow path on the heap the previous answer's records were freed into; the list cursor's 46
//     instructions an element.
//   - Tried and not kept (callgrind, the first decode of a run, which is all a run of one iteration times; a -g build
//     for the source lines): gathering is 25.9 M instructions of the decode's 102 M here, about 90 a member (32
//     members a record), spread over the member walk, the key compare, the value's kind and the found-field steps.
//     Two changes were built: the members read off the parser's tape in place, the value's words read once for
//     both the next member and the slot (25.86 M -> 25.83 M: the compiler had already made simdjson's iterator and
//     the slot's set as cheap), and the expected key recognised from its length and first and last eight bytes
//     stored with the table, loading the member's key alone (-> 25.1 M; the records' whole decode 45.2 M -> 44.6
//     M). Five alternating rounds on one core: throughput_ratio 0.722-0.758 before, 0.670-0.744 after, and
//     json_bench.cpp's 0.696-0.722 before, 0.698-0.721 after.
//   - Kept: a list of more than two shared records makes them side by side in one allocation that each record's
//     pointer shares (json.h, RecordBlock), each made as its element is read. perf put the C library's allocator at
//     about 2.8 % of the samples (malloc, its slow path and the merging of the freed records of the previous answer),
//     6 % of the decode; it is now about 1.2 %, the labour positions' lists of one element and the destruction's
//     frees. The whole block made up front instead (std::make_shared of an array) gained nothing: its constructors'
//     pass over 4 MB went where the allocator's time had been. Alternating rounds pinned to one core, leaving out
//     rounds at the machine's slow pace (decode_ms 14 to 16 instead of 9 to 10): throughput_ratio 0.710-0.739 before,
//     0.740-0.764 after (nine rounds of each); json_bench.cpp's rows are records held by value, unchanged.
//   - Kept: the texts' shared copies handed out with references counted ahead (stringcache.cpp; json_bench.cpp
//     gained about 2 %). Here, six alternating rounds pinned to one core, other cores busy with a build: throughput_ratio
//     0.735-0.767 before, 0.731-0.791 after, within the noise (this answer has a third as many texts a byte). The
//     slots aligned to a cache line as well measured slower here (0.731-0.759 against 0.745-0.767), so they are not.

#include "decodeharness.h"

#include "dto/schedule/shiftdto.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

#include <random>

namespace {

// About 5 MB of shifts as the schedule endpoints send them; optional keys appear about half the time.
QByteArray generate(std::size_t targetBytes)
{
    std::mt19937 rng(7);
    QByteArray out = "[";
    for (int i = 0; std::size_t(out.size()) < targetBytes; ++i) {
        if (i)
            out += ',';
        QByteArray s = "{\"operationId\":0,\"id\":" + QByteArray::number(500000 + i)
            + ",\"ownerId\":" + QByteArray::number(rng() % 4000) + ",\"startDate\":\"2024-03-"
            + QByteArray::number(10 + i % 18) + "\",\"startTime\":\"" + QByteArray::number(10 + rng() % 12) + ":"
            + (rng() % 2 ? "00" : "30") + "\",\"duration\":" + QByteArray::number(240 + rng() % 300)
            + ",\"jobId\":" + QByteArray::number(rng() % 40) + ",\"roleId\":" + QByteArray::number(rng() % 6)
            + ",\"locationId\":" + QByteArray::number(rng() % 30) + ",\"house\":" + (rng() % 9 ? "false" : "true")
            + ",\"scheduled\":true,\"dayPartId\":" + QByteArray::number(rng() % 5) + ",\"regHours\":"
            + QByteArray::number(4 + (rng() % 16) * 0.25) + ",\"ovtHours\":" + QByteArray::number((rng() % 4) * 0.5)
            + ",\"regPay\":" + QByteArray::number(rng() % 20000) + ",\"ovtPay\":" + QByteArray::number(rng() % 3000)
            + ",\"rtrPay\":0,\"minPay\":0,\"clientId\":" + QByteArray::number(100 + rng() % 3)
            + ",\"special\":false,\"totalCost\":" + QByteArray::number(rng() % 25000);
        if (rng() % 2)
            s += ",\"reason\":\"Coverage for a sick call\",\"reasonType\":\"INVOLUNTARY\",\"reasonCode\":\"SICK\"";
        if (rng() % 2)
            s += ",\"shiftNote\":\"Bring the keys\"";
        if (rng() % 2)
            s += ",\"specialEventId\":" + QByteArray::number(rng() % 90);
        s += QByteArray(",\"temporary\":false,\"offered\":") + (rng() % 7 ? "false" : "true");
        if (rng() % 2)
            s += ",\"laborPositionsList\":[{\"laborPositionId\":" + QByteArray::number(rng() % 9)
                + ",\"name\":\"Shift "
                  "lead\",\"shortName\":\"SL\",\"start\":\"2024-03-10T14:00:00.000Z\",\"end\":\"2024-03-10T18:00:00."
                  "000Z\"}]";
        s += QByteArray(",\"consentRequired\":") + (rng() % 2 ? "true" : "false")
            + ",\"consentSent\":false,\"outsideRegularSchedule\":false,\"outsideGoodFaithEstimates\":false}";
        out += s;
    }
    return out + ']';
}

const QByteArray &payload()
{
    static const QByteArray bytes = generate(std::size_t(5) << 20);
    return bytes;
}

[[maybe_unused]] const bool baselines = kv::bench::registerBaselines(&payload);

// The facade's own parse of the same bytes (its Document, before any record is built), to tell
// the parse apart from the record building when the ratio falls short.
void BM_FacadeDocument(benchmark::State &state)
{
    const QByteArray &bytes = payload();
    for (auto _ : state) {
        kv::json::Document doc(bytes);
        benchmark::DoNotOptimize(&doc.root());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * bytes.size());
}

void BM_ShiftDecode(benchmark::State &state)
{
    kv::bench::runDecode(state, payload(), [] { return kv::json::decode<std::vector<kv::ShiftDTOPtr>>(payload()); });
}

} // namespace

BENCHMARK(BM_FacadeDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShiftDecode)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
