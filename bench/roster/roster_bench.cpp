// The roster's rule checks over a week of 1,000, of 10,000 and of 100,000 shifts: the assembly of a load
// (hours, employees' assignments and minor marks, rows, filter, meal-and-break plans, sections)
// and the overlap and posting checks the shift form runs for every employee. The checks should
// grow with the number of shifts, not with its square:
//   ms_1k, ms_10k          best processor time of one pass over each week (the thread's own time,
//                          so a busy machine does not inflate it) in the median round of five, each
//                          round timing both sizes side by side
//   cost_ratio_10k_vs_1k   their ratio; 10 is linear (its goal: bench/goals.tsv)
//   ms_10k_beside_100k, ms_100k, cost_ratio_100k_vs_10k
//                          the same for 10,000 and 100,000 shifts, rounds of their own; goal 11
//
// Reading each shift's day and start time once per assembly cut both times about three times (about
// 19 and 195 ms before, 6 and 69 ms after, side by side on a loaded machine) and moved the ratio from
// about 10.5 to about 11.3. perf shows no square term in what is left: ICU formatting of the rows'
// times is 44 % of it and the rows' stable sort 2 %. Each row simply costs more in the larger week;
// why (memory, the allocator) was not followed further.
//
// Followed further (callgrind and perf, one pass of each size measured as the difference of two
// runs). The work is linear: instructions grow 9.3 times from 1k to 10k shifts, the rule checks
// proper (overlaps, posting status, meal-and-break plans, hours, minors) 10 times. Since the rows'
// time texts are written on first read (1.3 and 16.6 ms a pass) the ratio is 12.2-13.3, and it is
// time per instruction that grows: perf's samples per pass, 10k against ten times 1k, put about 40 %
// of the excess in the sort of the day's rows in the list's sections (moving whole rows and
// comparing last names: n log n in the size of each schedule's group), about a third in freeing
// the week's rows and the assembly's copies of every shift record (28 times slower at 10k), and
// about 15 % in the rule walks that read each of the 10,000 shift records, each an allocation of
// its own, after it has left the cache (week hours 19-20 times, meal-and-break plans 17, the
// posting-status walk 75). The posting-status walk now ends once every schedule with a status is
// found (median of 10 alternating runs 12.9 -> 12.7, within the noise). Sorting the sections' rows
// by pointer and moving each once measured 12.7 -> 12.2 (medians of 8) but is not made here: it is
// the roster day's assembly, worked on elsewhere. Page faults (about 900 a pass at 10k) are not it:
// with the allocator's trimming off the ratio stayed. Reaching 10.5 needs the assembly to stop
// copying every shift record and to sort less than whole rows, or the shift records laid out
// together; sharing one meal-and-break plan among shifts of one length did not help.
//
// Then (perf, one process per size doing the same number of shifts, samples per function
// compared): the pass copied its week's results inside the timed region, which a load does not
// (it moves its results into the assembly), so the copy is now made before the pass. The
// sections group and stable-sort the rows' positions with the same comparator and copy each row
// once (before: a copy of every row, then moves while grouping and sorting). The assembly's shift
// copies lie in one block that each copy's pointer shares, and share one text of each day and
// start time: in the larger week every walk that compared or hashed a shift's day (hours, the
// day's overtime, the rows' times, the day's rows) missed the cache on 10,000 separate texts (the
// string comparisons alone were an eighth of the excess samples; now almost none of it). The rows
// are built in place with each text assigned once. Medians of 8 alternating runs, loaded machine:
// 1k 1.35 -> 1.17 ms, 10k 17.9 -> 13.5 ms, ratio 13.0 -> 11.3 (by steps, medians of 5 against the
// start in the same runs: sections and the copy out of the timed region 12.9 -> 12.4, with the
// block 12.6 -> 12.2, with the shared texts and rows built in place 12.6 -> 11.0). What is left
// grows with the week's memory rather than its work: freeing the week's rows and records (three
// row sets at 10k: the week's, the day's and the sections' copies of the day's), the sort's
// n log n within each schedule's group, and the meal-and-break plans' per-shift allocations.
// Cutting the fixed per-pass costs (the calendars and formatters) would raise the ratio, not lower
// it. The next step is likely the day's rows and the sections sharing rows rather than copying
// them, which changes the list's row types.
//
// Then (callgrind with a 512 KB second-level cache simulated, two passes of each size; perf for the
// time): the instructions grow 9.0 times from 1k to 10k shifts, the simulated second-level read
// misses 15 times. What missed: every row carried a copy of its schedule's week status (128 of its
// 400 bytes), the sections' sort compared rows spread over the day, each day shift allocated a
// meal-and-break plan of its own (three blocks), each row counted its holds on an employee record
// of its own, and hidden peers' and offered shifts were dropped in a second walk over the week's
// rows. Now the rows share their schedule's status (288 bytes a row), the sort compares keys read
// side by side, shifts of one rule and length share their plan's entries, the employees' copies lie
// in one block like the shifts', the shown shifts are picked while the week is copied, and the
// day's rows get their room before they are copied. Callgrind, 10k shifts: instructions 153.0 ->
// 140.4 M, read misses 1.71 -> 1.44 M, write misses 666 -> 499 k (1k: 17.0 -> 16.0 M, 112 -> 93 k,
// 64 -> 49 k). Timed against the build before, six alternating runs on a quiet core: 1k 1.02-1.04
// -> 0.95-0.98 ms, 10k 11.6-12.0 -> 10.2-11.4 ms, ratio 11.2-11.7 -> 10.4-11.9 (medians 11.45 ->
// 10.9); on the busy machine, medians 13.4 -> 12.6. Still over 10.5: the sort's n log n within each
// schedule's group (this week has 24 groups whatever its size, so ten times the rows cost 18 times
// the comparisons, most of them last names at equal starts), the allocator consolidating a large
// week's freed small blocks (25 times the instructions), the week's three row sets (the week's, the
// day's and the sections'), and the walks over 10,000 shift records.
//
// Then (callgrind, same simulated cache; timed runs alternating with the build before on one quiet
// core): the sections rank the day's last names once (a hash of the distinct names, then a sort
// of the few distinct ones with the same comparison) and sort each schedule's rows on start, rank
// and, where a row has no employee or no start, the shown name: the 10k day's sort fell from 5.2 to
// 2.3 M instructions and no longer reads employee records spread over memory, and the whole
// sections step now grows 8 times rather than 12. Each employee's overtime per day lies in one
// sorted block rather than a tree of a node per day (four allocations an employee in this week).
// Callgrind, two passes: 1k 16.40 -> 15.94 M instructions, 10k 147.5 -> 140.1 M (9.0 -> 8.8 times),
// read misses 94 -> 92 k and 1.44 -> 1.39 M. Six alternating runs: 1k 0.94-0.96 -> 0.93-0.95 ms,
// 10k 10.15-10.70 -> 9.71-9.98 ms, ratio 10.55-11.10 -> 10.21-10.69 (medians 10.84 -> 10.44; the
// ranks alone 10.54); on a busier core, the ranks alone: medians about 11.4 -> 11.0. The goal is met
// only by the median of a quiet core: what is left is the memory of the week rather than its work
// (freeing the week's rows, copying the day's rows twice, the row builder reading 2,000 employee
// records), which needs the sections to share rows rather than copy them.
//
// Then (callgrind with the same simulated cache, two passes of each size; perf per size, one
// process doing the same number of shifts at each; timed runs alternating with the build before on
// one core of the busy machine): at 10k the misses lie in every walk over the week's 10,000 shift
// copies (472 bytes each, 4.7 MB) and its rows (288 bytes, 18,000 of them in three sets): the copy
// itself, the week's hours, their annotation, the rows, the sections and, a third of all read
// misses, freeing them. No one walk stands out; each misses about ten to twenty times as often as
// at 1k. Summing the week's hours while each copy is made rather than in a walk of their own, with
// the load letting go of each cached record as it copies it, was built and measured. Callgrind,
// 10k: read misses 1.39 -> 1.32 M, write misses 493 k both, instructions 139.9 -> 140.3 M (1k: 92
// -> 87 k read misses, 16.0 -> 16.1 M instructions, within the spread the hash seeds give). Timed,
// medians of 5-8 alternating runs: 10.67 -> 10.73, 12.32 -> 12.02, 11.48 -> 11.89, 11.10 -> 10.86;
// within the noise, which at 10k is the machine's: the same build measured from 10.1 to 14 within
// an hour, as the other builds' memory traffic came and went, while the 1k pass stayed in the
// cache. It was not kept: the roster day's bench, whose answers the load alone holds, then frees
// every record inside the load (its ratio 1.75 -> 1.86-2.12 in three alternating runs). Also tried
// and not kept:
//   - the rows' owner texts taken from one table of each employee's own copies laid out together
//     (the copies of the owner's name were perf's largest growth, each counting a hold on a name
//     kept in an employee record spread over memory): the row builder's read misses 149 -> 144 k,
//     but 1.75 M more instructions at 10k and 1 % more at 1k;
//   - summing the hours in a walk over the load's records before copying them, so that each copy
//     is annotated as it is made: read misses rose to 1.35 M, the extra walk over the cached records
//     costing what the annotation's walk had; timed 10.88 -> 11.00 (medians of 8);
//   - the sections reading every row's keys (day part, schedule, order key, last-name rank) in one
//     walk into a compact array: the sections' read misses rose 96 -> 119 k, the array being one
//     more block in the cache.
// What is left is the week's size rather than one walk: about 15 MB touched per pass at 10k
// against 1.5 MB at 1k, so on a busy machine the 10k pass runs from memory and the 1k pass from the
// cache. Its medians stay at about 10.7-11 in this machine's quieter stretches, over the goal.
// Going further needs smaller shift records (most of the 472 bytes are fields the roster never
// reads) or the day's rows and the sections referring to the week's rows rather than copying them,
// which changes the list's row types.
//
// Then (each step of the assembly timed on its own in the bench's alternation of the two sizes,
// best processor time of each; callgrind with a 512 KB and with a 4 MB last-level cache simulated;
// timed runs alternating with the build before on one core, medians of 10-20 pairs): the 10k pass
// costs 0.1-0.6 ms more than ten 1k passes (of 9.7-10.5 ms), and no one step holds that excess.
// Against its 1k step, each step that reads the week grows a little more than ten times: the
// form's own checks over the week's rows 11.2-11.5 times (1.02-1.08 ms at 10k), letting go of the
// load's results (the holds on the cached records counted down) 13.5-15 (0.26-0.30 ms), the week's
// hours 11.3-12.0 (0.41-0.43 ms) and their annotation 11.6-12.2 (0.45 ms), freeing the picture
// 10.6-11.8 (0.94-1.04 ms), copying the week 10.5-10.9 (0.77-0.80 ms), the meal-and-break plans
// 10.5-10.9 and the day's rows 10.9-12.5; the rows (2.6-2.9 ms) and the employees' assignment
// (1.4-1.6 ms) grow less than ten times, as they carry the pass's fixed costs (formatters,
// calendars). The week's hours show the pattern: an employee's total and day list are read once
// every 2,000 shifts in this week's order, after the walk has pushed them out of the cache. Built,
// measured and not kept:
//   - the week's hours summed while each copy is made, the load's hold on each record let go as
//     it is copied, and the day's rows picked by positions noted while copying rather than by
//     reading every copy's day again: callgrind read misses a 10k pass 693 -> 643 k (4 MB cache:
//     463 -> 431 k), a 1k pass 45.1 -> 42.7 k, so both sizes gain alike; timed, ratio 9.90 ->
//     10.08 and 10.98 -> 10.91, the 10k pass 9.28 -> 9.29 and 10.45 -> 10.38 ms. The costs move
//     rather than go: the copying walk with the hours takes 1.31-1.56 ms at 10k, against 0.78 and
//     0.43 ms apart, and letting go of the results 0.09-0.10 rather than 0.26-0.30 ms. The roster
//     day's ratio rose 1.84 -> 2.29 (medians of 8), as it did when this was first tried: its load
//     alone holds its answers' records, so they are freed one by one inside the copying walk;
//   - with that, each record's hours written as its row is built instead of in a walk of their
//     own: read misses 629 k (4 MB: 416 k) a 10k pass, yet the 10k pass 10.24 -> 10.43 and 10.60
//     -> 10.71 ms and the 1k pass 0.95 -> 0.96 ms (ratio 10.76 -> 10.83, 11.16 -> 10.96; the roster
//     day 2.27);
//   - the rows' shift, owner, start and end laid out first, one cache line of a row, so that the
//     checks read one line a row rather than two or three: the checks' step stayed at 1.03-1.06
//     ms; ratio 10.30 -> 10.26, the 10k pass 9.82 -> 9.85 ms;
//   - pricing the rows' holds on their owner's name (the largest growth in perf's samples): rows
//     given one shared name instead moved the 10k pass only 10.44 -> 10.34 ms.
// The build before measured medians from 9.9 to 11.2 within one hour as the machine's load came
// and went, while each change above moved them by less than 0.2. What is left is the cost of
// every walk once the week no longer fits the second-level cache (about 15 MB touched a pass at
// 10k, 1.5 MB at 1k), spread thinly over all of them. Holding 10 whatever the load needs the
// week's memory itself smaller: the day's rows and the sections referring to the week's rows
// (the roster data's row vectors, which the shift form reads too, would change), shift copies
// without the fields the roster never reads (the shift record's own layout), or the
// per-employee state (hours, owners, plans) kept together and read in employee order.
//
// Then the hours rules read a compact view of the week (the fields they read, 40 bytes a shift, each
// shift's owner and owner-day resolved to positions), collected while each copy is made rather than by
// two more walks over the 472-byte copies (weekhours.h, RosterWeekView). Callgrind with a 512 KB
// last-level cache, the whole bench: the hours rules 61.4 -> 43.4 M instructions and 1.52 M -> 0.61 M
// read misses (write misses 0.32 -> 0.43 M, the view's own writes), the process 1.289 -> 1.261 G
// instructions and 12.0 -> 11.1 M read misses. Timed, alternating with the build before on the busy
// machine (load average 12 to 20), medians of 20-25 pairs: ratio 10.93 -> 11.16, 18.07 -> 16.53 and
// 11.96 -> 11.68, the 10k pass 8.47 -> 8.57, 19.1 -> 18.4 and 11.1 -> 10.5 ms: within the noise, which
// at 10k is the machine's. The roster day's bench is unchanged by it (medians of 10: 2.28 -> 2.18).
// The walks that are left over the copies are the rows' (which keep a pointer to each), the hours'
// annotation writing into each, and freeing them.
//
// Then every rule of the pass reads that view, which the roster's data now keeps (RosterData::weekView):
// besides the hours' fields it holds each shift's schedule and the position of its row, the owners'
// shifts grouped by owner, and each row's period, written as the rows are built. The form's overlap
// checks for each employee and the posting status read it, rather than a hash of owners filled from
// the week's rows and each row's shift record (10,000 records and rows spread over memory) and a walk
// over the cached records; the day's rows are taken by positions noted while copying rather than by a
// walk over the week's rows reading each record's day. Three runs of each build on the loaded machine
// (load 9-10): 1k 0.71-0.79 -> 0.56-0.61 ms, 10k 8.7-10.2 -> 5.9-6.9 ms, ratio 11.6-13.0 (median 12.4)
// -> 10.4-11.5 (median 11.0 over six); at load 6, three more: 10.1-10.8 (10k 5.4-6.0 ms). One run in
// twelve still read 15.3 (10k 8.5 ms) while other builds' memory traffic peaked. Both sizes gain about
// a quarter; the ratio falls less, as what is left is still the week's copies and rows themselves
// (copied, annotated, freed).
//
// Then, unchanged code, measured on the loaded machine (load 7-35): eight runs read 9.35-14.57 (1k
// 0.81-1.31 ms, 10k 10.6-13.2 ms), with the 1k pass itself moving by half between runs although each
// figure is already the best of 25 (1k) and 15 (10k) passes alternating in five rounds: on this
// machine the thread's processor time includes what the host takes from it, so one busy stretch
// slows every pass of a run. Callgrind with a 512 KB last-level cache, the whole bench, read misses
// by function: copying the week's shift records 1.53 M (and 1.27 M write misses), building the week's
// rows 1.13 M, freeing the week's rows 1.10 M, freeing the shift copies 1.01 M, the sections 0.81 M,
// the meal-and-break plans 0.57 M, the hours' annotation 0.48 M, the view's finish 0.45 M, the owner
// lookups while the view is collected 0.29 M (each owner's entry pushed out of the cache by the 2,000
// shifts copied between two of its lookups). The misses lie in the records and rows themselves
// (472 and 288 bytes each), which only smaller records or rows shared rather than copied would cut.
// The employees' job links read in place rather than copied (the roster day's change) take the
// whole bench 1.015 -> 0.998 G instructions (the assignment 102 -> 95 M); timed, four alternating
// runs at load 6-10: 10.45-11.95 (median 10.76) -> 10.17-10.84 (median 10.63), within the noise.
//
// Then the list's sections and items share the day's rows rather than copy them (RosterRows: the day's
// rows held once, each schedule's rows and each row item a pointer sharing that set), so a load
// copies and frees 4,000 rows fewer at 10k and 400 at 1k. Callgrind with a 512 KB last-level cache,
// the whole bench: 997.0 -> 985.1 M instructions, read misses 10.34 -> 9.85 M, write misses 4.71 ->
// 4.39 M (the sections' copies of the rows and their freeing gone; what is left, in order: copying
// the week's shift records 1.53 M read and 1.27 M write misses, freeing the week's and the day's
// rows 1.06 M, freeing the shift copies 1.01 M, building the week's rows 0.82 M). Timed, pairs
// alternating with the build before: at load 8-15, medians of 8 and of 6 pairs 11.02 -> 11.07 and
// 11.5 -> 11.8; quieter (load about 8, 1k pass 0.75 ms), median of 8 pairs 10.56 -> 10.28 (10k
// 7.4-12.2 ms). Within the noise, which is still the machine's: single runs read from 6.7 to 14 as
// the best 1k and the best 10k pass of a run fell in different states of the host. The roster day's
// ratio is unchanged (medians of 8 pairs 1.84 -> 1.84). The shift copies stay: the load annotates
// each (note, hours, day and week overtime, meal-and-break plan) where the shift form and the row
// texts read them from the record, so holding the cached records once needs those annotations kept
// beside the records, which changes what the form reads. The day's rows stay copies of the week's,
// as both sets are read as contiguous rows by the form and the list's controller.
//
// The figure is now the median of five rounds' own ratios, each round timing both sizes side by side,
// where it was the best 10k pass of all rounds over the best 1k pass of all rounds, which could pair
// passes from different states of the host. Ten runs of each way read 9.9-11.1 against 8.1-11.2, about
// the same centre (10.44 against 10.46). Six runs of the final code on a quiet host: 10.5-11.8, with
// the 1k pass at either 0.79 or 1.24-1.31 ms as the host moved the thread.
//
// Then a load copies only the day's shown shifts, the records whose notes, hours and meal-and-break
// plans the list and the shift form read; the week's rows of other days read the cached records,
// which nothing writes, held through the load's one list of them (one count for all rather than a
// count on each of 10,000 records spread over memory). The row builder reads each shift's start by
// its day-and-time pair's position, noted in the same walk (RosterStartKeys), since the records it
// is now given no longer share one text of each day and time. Callgrind with a 512 KB last-level
// cache, the whole bench: 985.5 -> 971.9 M instructions, read misses 9.72 -> 8.52 M, write misses
// 4.39 -> 3.49 M (the shift copies 1.53 M read and 1.27 M write misses -> 0.34 and 0.51 M, freeing
// them 1.01 -> 0.40 M; by step, the day's copies with the start positions 8.71 and 3.65 M, the one
// hold 8.52 and 3.49 M). Timed, pairs alternating with the build before on one core, medians of 8:
// the 10k pass 5-7 % faster (8.0 -> 7.4 ms with the day's copies alone at load 3; 8.6 -> 8.0 ms with
// both at load 5), the 1k pass 1-7 %, and the ratio not moved beyond the noise: 10.13 -> 10.20 (day's
// copies alone, load 3), 10.54 -> 10.73 (load 9-11) and 10.61 -> 10.24 (load 5; ranges 9.47-11.51
// against 9.59-10.84); five unpinned pairs at load 2-6, 9.86-10.62 against 9.88-11.08. The roster
// day's ratio 1.71-1.85 (median 1.81) -> 1.72-1.76 (1.73). The excess still lies in the week's rows
// (288 bytes each, all 10,000 built and freed) and the day's copies of them: freeing the rows is now
// the largest single source of read misses (1.07 M), then the row builder (0.66 M read, 0.86 M
// write). The copies' block keeps room for the whole week (as when every shift was copied) so that
// it never moves; only the day's share is written.
//
// Then (callgrind with a 512 KB last-level cache simulated, one process per size doing the same
// 100,000 shifts, 100 passes of 1k and 10 of 10k, so that the counts of the two sizes compare
// directly): a 10k pass read-missed 1.37 times as often per shift as a 1k pass. Besides the rows'
// own building, copying and freeing, the growth lay in the week view's finish (a second walk over
// the view's 56-byte shifts, 560 KB at 10k, out of the cache by then: 21 k read misses a 10k pass
// against 0.3 k a 1k pass), its owners' periods (read through the shifts at positions spread over
// the week), the meal-and-break plans (a list allocated for each of the day's 2,000 owners, and
// each owner's employee record read out of order for its rule) and the sections (four walks over
// the day's rows and records: 34 k against 0.4 k). Now the view's add counts each owner's shifts
// and notes the few fields its finish reads (owner, day, overtime, row; 24 bytes a shift), so the
// finish never reads the shifts; the owners' row positions are grouped rather than their shifts'
// positions, and the shifts' owner-days lie apart from the shifts. The meal-and-break plans group
// the day's rows in one block by counting, and read every employee's rule in one walk over the
// employees. The sections read each row's day part, schedule and order key in one walk, ranking
// the last names in it. Callgrind, same counts: 10k read misses 4.95 -> 4.61 M, write misses 1.76
// -> 1.83 M (the noted fields), instructions 508 -> 500 M; 1k 3.63 -> 3.53 M, 1.59 -> 1.67 M, 550
// -> 544 M: the 10k pass's read misses per shift against the 1k pass's 1.37 -> 1.30. By step at 10k
// (inclusive, ten passes): the finish 213 -> 64 k read misses, the periods 133 -> 45 k (at 1k
// alike), the meal-and-break plans 391 -> 328 k, the sections 343 -> 305 k. The whole bench: 970.2
// -> 953.7 M instructions, read misses 8.50 -> 8.13 M, write misses 3.50 -> 3.60 M. Timed,
// alternating with the build before at load 5-7: ten pairs 9.04-11.50 (median 10.84) -> 10.51-13.18
// (median 11.21), twelve pairs on one core 10.66-14.67 (median 11.97) -> 10.22-13.15 (median 11.55);
// within the noise, the 1k pass of either build running at about 0.75 or about 1.2 ms as the host
// moved the thread. The roster day's ratio stays 1.70-1.84.
// Built and not kept: the meal-and-break plans worked out from a compact entry per row (start, end,
// minutes) and written in the rows' order afterwards: 3.5 M more instructions for the same 100,000
// shifts at either size, and no fewer misses. What is left of the growth is the rows' (building the week's, copying
// the day's, freeing both: their owners' names and records read and counted out of order) and the
// day's record copies, which the row type and the shift form's reads decide.
//
// Then (callgrind with a 512 KB last-level cache simulated, one process per size over the same 100,000
// shifts as above, counts by function): a 10k pass read-missed 1.43 times as often per shift as a 1k
// pass (4.83 M against 3.38 M for the whole process, write misses 2.13 and 1.82 M, instructions 563 M
// at either size). Of the excess, by function (1k -> 10k for the same shifts): the sections' walk for
// their keys 22 -> 215 k (the day's 4,000 rows, their records and their owners' last names, 5 lines
// a row, no longer in the cache after the meal-and-break plans' walk), the row builder's copies of
// the owners' names 43 -> 209 k (a count on each name, one line a row once 2,000 owners' names no
// longer stay cached) and the builder itself 256 -> 397 k, the meal-and-break plans 73 -> 200 k, the
// view's add 75 -> 135 k and finish 10 -> 61 k, the copies of the employee records 139 -> 189 k and
// the day's copies of the week's rows 172 -> 219 k; freeing the picture 1.23 -> 1.50 M grows less
// than the rest. Built and measured, not kept:
//   - the day's rows copied, and the sections' keys read (a RosterSectionKeys the list's sections
//     take), in the row builder as each row is built, while the row, its record and its owner are in
//     the cache: 10k read misses 4.83 -> 4.44 M (the sections 303 -> 71 k, the builder 750 -> 811 k
//     with the copies and the keys), 1k 3.38 -> 3.34 M (the meal-and-break plans 143 -> 232 k, the
//     rows no longer just read by the copy), instructions +0.1-0.3 % (about the hash seeds' spread):
//     1.43 -> 1.33 times the misses per shift. Timed, 52 pairs alternating with the build before on
//     one core at load 11-43 (in five sets, one with the new build first, one A-B-B-A), the sets'
//     medians 12.68 -> 12.88, 11.60 -> 11.89, 11.92 -> 11.61, 11.23 -> 10.98, 11.38 -> 11.48, all 52
//     11.68 -> 11.86 (9.17-22.13 against 10.10-14.99); the 21 pairs with both 1k passes under 0.9 ms,
//     10k 8.63 -> 8.91 ms and 1k 0.742 -> 0.759 ms. The misses that went were likely those of walks
//     in memory order, which the processor's prefetch hides (callgrind simulates none), and the keys
//     would have held views of the last names across the assembly;
//   - with it, the sections' last-name index looked up by the employee record first (an owner's
//     second row of the day finds it without reading its name): 10k read misses -41 k, 1k -7 k, and
//     3-4 M more instructions at either size;
//   - the week view's add summing each owner's hours side by side (16 bytes an owner, written into
//     the totals by its finish) rather than in the owner's 48-byte total: the add 183 -> 144 k read
//     misses at 10k, but the finish's copy into the totals 20 -> 36 k at 1k, so 10k -34 k and 1k +21 k
//     in all.
// What is left to try is what the walks reach in the order of the week rather than of memory: each
// owner's name, record and totals, reached once every 2,000 shifts and no longer cached at 10k; cutting
// misses of the walks in memory order did not show in the time here, whatever callgrind counts.
//
// Then (callgrind with a 512 KB last-level cache simulated, one process per size over the same 100,000
// shifts, 100 passes of 1k and 10 of 10k; perf's samples per function for the time, 2,000 passes of 1k
// against 200 of 10k): a 10k pass read-missed 1.42 times as often per shift as a 1k pass (4.62 M against
// 3.27 M, write misses 1.99 and 1.80 M, instructions 499 and 543 M). The excess by function (1k -> 10k
// for the same shifts): the sections' keys 21 -> 215 k, freeing the rows 458 -> 626 k, the row builder's
// copies of the owners' names 43 -> 209 k, the meal-and-break plans 73 -> 200 k and their walks over each
// owner's rows 1 -> 59 k, the day's copies of the rows 149 -> 219 k, the view's add 75 -> 135 k and its
// finish 10 -> 62 k. In time it is the names: copying them took 4.5 % of the samples at 1k and 8.5 % at
// 10k (a count on a name reached once every 2,000 rows, a locked add on a line no longer cached), the
// row builder 7.8 -> 10.3 %, freeing the employees' copies 0.6 -> 1.5 %, letting go of the week's list
// 0.3 -> 1.2 % and freeing the day's copies 0.4 -> 1.2 %. Built and measured, not kept:
//   - the week view's owners looked up, counted and summed in its finish from the notes alone, rather
//     than in each add (an owner's lookup and total, reached once every 2,000 shifts, pushed out by the
//     records walked between): 10k read misses 4.62 -> 4.54 M (the add 135 -> 90 k, the owners' lookups
//     77 -> 44 k, the finish 62 -> 71 k), 1k 3.27 M both, 0.9 % more instructions at either size (1.42
//     -> 1.39 times the misses per shift). Timed, 42 pairs alternating with the build before on one core,
//     in three sets: medians 10.25 -> 10.23, 10.78 -> 10.94, 10.42 -> 10.25; all 42, 10.49 -> 10.38 (the
//     pairs' differences' median -0.06, lower in 25 of 42), 10k 7.50 -> 7.41 ms, 1k 0.703 -> 0.706 ms;
//   - with that, each row's owner looked up 16 rows ahead with its record asked for, and its name's
//     count asked for 8 rows ahead, so that both are on their way when the row copies the name: the name
//     copies' share at 10k 8.5 -> 3.2 %, but the row builder's own 10.3 -> 11.3 % (the wait moves rather
//     than goes), 1.6 % more instructions. Timed, medians of 10, 20 and 15 pairs 10.98 -> 10.76, 10.31 ->
//     10.23, 10.85 -> 10.75 (without the view's change, in the same set, 11.10); the 10k pass 7.79 ->
//     7.67, 7.12 -> 7.18, 8.42 -> 8.12 ms, the 1k pass 0.699 -> 0.706, 0.690 -> 0.700, 0.742 -> 0.752 ms.
//     Asking for the name alone, 8 rows ahead: 12 pairs 10.78 -> 10.85, the 1k pass 0.709 -> 0.726 ms.
// What is left is the count each row holds on its owner's name and the counts the records and rows let
// go of at the end of a pass, which only rows and records that share less would cut.
//
// Then (nothing of the roster changed): a general-purpose allocator put in place of the C library's (preloaded,
// pairs alternating on one core) took about a tenth off both passes (1k 0.70-0.73 -> 0.63 ms, 10k 7.6-7.7 -> 6.7-7.0
// ms), and left the ratio where it was (10.64 and 10.92 against 10.65 and 11.15): freeing and allocating grow with
// the week as the rest does. Not kept: a second allocator for the whole app, for no figure's gain.
//
// Then (perf's samples per function, one process per size, 2,000 passes of 1k against 200 of 10k): of what grew
// with the week, the largest was QString's assignment, 4.8 % of the samples at 1k and 9.1 % at 10k. Nearly all of it
// was the row builder copying each owner's full name into its row: a count on a name reached once every 2,000 rows,
// a locked add on a line no longer cached. A row now shows its owner's name from the owner's record, which it holds
// anyway (RosterShiftViewModel::employeeName; a text of its own only for a house shift or an unknown owner), and the
// owner is looked up without a count of the lookup's own: the assignment 2.7 % at 1k and 2.1 % at 10k. Ten pairs
// alternating with the build before on one core, the machine at its slower pace: 10k/1k 10.71-13.67 (median 12.2)
// before, 10.90-11.96 (median 11.4) after, lower in nine pairs of the ten; the 10k pass 8.2-15.8 ms (median 10.2)
// before, 7.9-14.0 ms (median 8.4) after. Earlier, eight pairs at its usual pace: 10.37-10.96 (median 10.66) before,
// 10.12-10.98 (median 10.43) after. What grows most now: the lookups of each row's owner and of each shift's owner
// in the week view (2,000 owners at 10k no longer in the first-level cache), and freeing the rows.
//
// Then 100,000 shifts against 10,000 (perf, one process per size over the same 2,000,000 shifts, samples per function
// compared). What grew most was the kernel's: the day's copies lay in one block with room for the whole week, at 100k
// some 47 MB, past the largest block the C library keeps in its heap, so each pass mapped it, faulted in the day's
// share page by page and unmapped it again; then the lookups by employee id (each row's owner, the week view's
// owner, the meal-and-break plans' employee and group), hashes of 20,000 ids read in the week's order. The copies now
// lie in blocks of 512 records, and those lookups go through a table indexed by the id (IdPositions; a hash only for
// ids far past the others). Four pairs alternating with the build before, busy machine: 100k/10k 13.86-14.92 ->
// 11.72-12.58, the 100k pass 97-107 -> 70-76 ms, the 10k pass 6.8-7.2 -> 5.7-6.2 ms (10k/1k 9.8-11.3 -> 9.4-10.3).
// Tried and not kept: the meal-and-break plans reading compact entries taken in the rows' order rather than the rows
// (an employee's two Monday rows lie 20,000 rows apart in this week): the 100k pass rose to 114-125 ms in three
// pairs, not followed further. What grows most now: the plans' walks over each employee's rows, freeing the rows,
// and the copies of the load's results.

#include "dto/calendar/storeformatters.h"
#include "dto/rules/breakrule.h"
#include "dto/rules/breakruleconfig.h"
#include "dto/rules/breakruleset.h"
#include "dto/schedule/daypartdto.h"
#include "dto/schedule/employeedto.h"
#include "dto/schedule/jobdto.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/scheduledto.h"
#include "dto/schedule/schedulestatusdto.h"
#include "dto/schedule/shiftdto.h"
#include "dto/schedule/userjobdto.h"
#include "roster/overlappolicy.h"
#include "roster/rosterassembly.h"
#include "roster/schedulepostingrules.h"
#include "roster/weekhours.h"
#include "timing.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

using namespace kv;

const QString zone = QStringLiteral("America/Los_Angeles");

DayPartDTOPtr part(std::int64_t id, int from, int to)
{
    auto d = std::make_shared<DayPartDTO>();
    d->dayPartID = id;
    d->name = QStringLiteral("Part %1").arg(id);
    d->clientID = 7310;
    d->visible = true;
    d->startTimeHour = from;
    d->endTimeHour = to;
    return d;
}

/** One store week: five shifts per employee, some back to back, some touching, across four day parts. */
RosterPhaseResults week(int shiftCount)
{
    RosterPhaseResults r;
    auto config = std::make_shared<ScheduleConfigDTO>();
    config->dayParts = {part(1, 6, 11), part(2, 11, 16), part(3, 16, 22), part(4, 22, 6)};
    for (std::int64_t s = 31; s <= 36; ++s) {
        auto schedule = std::make_shared<ScheduleDTO>();
        schedule->scheduleID = s;
        schedule->name = QStringLiteral("Schedule %1").arg(s);
        config->schedules.push_back(schedule);
        auto job = std::make_shared<JobDTO>();
        job->jobID = s + 40;
        job->defaultScheduleID = s;
        config->jobs.push_back(job);
        r.foundation.weekScheduleStatus.statuses.push_back(
            ScheduleStatusDTO{nullptr, s, std::nullopt, ScheduleStatus::posted, QString(), QString(), 1});
    }
    r.foundation.scheduleConfig = config;

    const int employees = std::max(1, shiftCount / 5);
    std::vector<EmployeeDTOPtr> staff;
    std::vector<UserJobDTO> links;
    for (int e = 1; e <= employees; ++e) {
        auto employee = std::make_shared<EmployeeDTO>();
        employee->id = e;
        employee->lastname = QStringLiteral("Last %1").arg(e % 97);
        employee->displayFullName = QStringLiteral("Employee %1").arg(e);
        employee->visible = true;
        employee->birthDate = 631173600000.0 + double(e % 40) * 31557600000.0;
        employee->schedules = {31 + e % 6};
        staff.push_back(employee);
        links.push_back(UserJobDTO{e, 71 + e % 6, std::nullopt, 15, true});
    }
    r.foundation.rosterEmployees = staff;
    r.foundation.userJobs = links;
    r.foundation.userJobEffectiveDates = std::vector<UserJobEffectiveDatesDTOPtr>{};

    std::vector<ShiftDTOPtr> shifts;
    for (int i = 0; i < shiftCount; ++i) {
        const int employee = 1 + i % employees;
        const int nth = i / employees; // the employee's nth shift of the week
        auto shift = std::make_shared<ShiftDTO>();
        shift->shiftID = 100000 + i;
        shift->ownerID = employee;
        // The first two shifts of every employee run back to back on Monday.
        const int day = nth < 2 ? 9 : 9 + nth;
        shift->startDate = QStringLiteral("2026-03-%1").arg(day, 2, 10, QLatin1Char('0'));
        shift->startTime = nth == 1 ? QStringLiteral("13:00")
                                    : QStringLiteral("%1:00").arg(6 + employee % 10, 2, 10, QLatin1Char('0'));
        shift->duration = nth == 0 ? 13 * 60 - (6 + employee % 10) * 60 : 240 + (i % 5) * 30;
        shift->roleID = 31 + employee % 6;
        shift->jobID = 71 + employee % 6;
        shift->dayPartID = 1 + i % 4;
        shift->clientID = 7310;
        shift->regHours = double(shift->duration) / 60.0;
        shift->ovtHours = nth == 4 ? 1.0 : 0.0;
        shift->house = i % 50 == 0;
        shifts.push_back(shift);
    }
    r.foundation.rosterWeekSchedule = shifts;

    auto config41
        = std::make_shared<const BreakRuleConfig>(1, 41, BreakType::meal, 30, false, false, 0, 0, 0, 5, false);
    auto config42 = std::make_shared<const BreakRuleConfig>(2, 41, BreakType::rest, 10, false, false, 0, 0, 4, 4, true);
    auto rule = std::make_shared<const BreakRule>(41, 4, QStringLiteral("Adults"), 1, std::vector{config41, config42});
    r.mbp.breakRuleSet = std::make_shared<const BreakRuleSet>(
        4, 1, 1, QStringLiteral("Rules"), 41, QString(), false, std::vector{rule}, std::vector<std::int64_t>{7310});
    return r;
}

RosterAssemblyContext context()
{
    RosterAssemblyContext c;
    c.dateParam = QStringLiteral("2026-03-09");
    c.timeZoneName = zone;
    c.day = *dateClientTz(zone).date(c.dateParam);
    c.workWeekStart = c.day;
    c.signedInUserId = 1;
    c.clientId = 7310;
    c.showsEndTime = true;
    c.emptyVM = EmptyListViewModel::roster();
    return c;
}

/**
 * One pass of every check over the week; returns something to keep the work alive. A load moves
 * its own results into the assembly, so the caller copies its results into `load` before the pass
 * is timed.
 */
std::size_t checkWeek(RosterPhaseResults load, const RosterAssemblyContext &ctx)
{
    const auto data = assembleRoster(std::move(load), ctx);
    std::size_t findings = data ? data->dataSource.size() : 0;

    // The form's checks for each employee: the week's rows against the employee's other rows, and
    // the posting status of the schedules the week touches, read from the load's compact view.
    const RosterWeekView &view = *data->weekView;
    const TouchingAllowedOverlapPolicy policy;
    for (std::size_t owner = 0; owner < view.ownerCount(); ++owner)
        if (const auto periods = view.periodsOf(owner); !periods.empty())
            findings += overlappingIndices({periods.front()}, periods, policy).size();
    findings += touchedStatuses(data->scheduleWeekStatus->statuses, view).size();
    return findings;
}

double bestSeconds(const RosterPhaseResults &results, const RosterAssemblyContext &ctx, int runs)
{
    double best = 1e9;
    std::size_t sink = 0;
    for (int i = 0; i < runs; ++i) {
        RosterPhaseResults load = results;
        best = std::min(best, kv::bench::threadCpuSecondsOf([&] { sink += checkWeek(std::move(load), ctx); }));
    }
    benchmark::DoNotOptimize(sink);
    return best;
}

/** Both sizes' passes of the median round (by their ratio) of five, each round timing both side by side. */
struct RuleCheckRound {
    double smaller = 0;
    double larger = 0;
};

RuleCheckRound medianRound(const RosterPhaseResults &smaller, const RosterPhaseResults &larger,
    const RosterAssemblyContext &ctx, int smallerRuns, int largerRuns)
{
    // Each round gives its own ratio; best-of-each over all rounds could pair a large pass of a quiet moment with
    // a small pass of a busy one.
    std::array<RuleCheckRound, 5> rounds{};
    for (RuleCheckRound &round : rounds) {
        round.smaller = bestSeconds(smaller, ctx, smallerRuns);
        round.larger = bestSeconds(larger, ctx, largerRuns);
    }
    std::ranges::sort(rounds, {}, [](const RuleCheckRound &r) { return r.larger / r.smaller; });
    return rounds[rounds.size() / 2];
}

void BM_RosterRuleChecks(benchmark::State &state)
{
    const RosterAssemblyContext ctx = context();
    const RosterPhaseResults small = week(1000);
    const RosterPhaseResults large = week(10000);
    const RosterPhaseResults huge = week(100000);
    RuleCheckRound tenToOne;
    RuleCheckRound hundredToTen;
    for (auto _ : state) {
        tenToOne = medianRound(small, large, ctx, 5, 3);
        hundredToTen = medianRound(large, huge, ctx, 3, 2);
        state.SetIterationTime(tenToOne.larger);
    }
    const double ratio = tenToOne.larger / tenToOne.smaller;
    const double hugeRatio = hundredToTen.larger / hundredToTen.smaller;
    state.counters["ms_1k"] = tenToOne.smaller * 1000.0;
    state.counters["ms_10k"] = tenToOne.larger * 1000.0;
    state.counters["cost_ratio_10k_vs_1k"] = ratio;
    state.counters["ms_10k_beside_100k"] = hundredToTen.smaller * 1000.0;
    state.counters["ms_100k"] = hundredToTen.larger * 1000.0;
    state.counters["cost_ratio_100k_vs_10k"] = hugeRatio;
    std::printf("roster rule checks (median round): 1k shifts %.2f ms, 10k shifts %.2f ms, 10k/1k cost ratio %.2f; "
                "10k %.2f ms, 100k %.2f ms, 100k/10k %.2f\n",
        tenToOne.smaller * 1000.0, tenToOne.larger * 1000.0, ratio, hundredToTen.smaller * 1000.0,
        hundredToTen.larger * 1000.0, hugeRatio);
}

BENCHMARK(BM_RosterRuleChecks)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
