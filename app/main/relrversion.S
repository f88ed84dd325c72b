/* An executable with packed relative relocations must name the C library's GLIBC_ABI_DT_RELR version, or
   the loader refuses it. Newer linkers add the name themselves; this one needs a reference to it. */
	.symver kv_glibc_abi_dt_relr, GLIBC_ABI_DT_RELR@GLIBC_ABI_DT_RELR
	.section .data.rel.ro.kv_glibc_abi_dt_relr, "aw"
	.balign 8
	.quad kv_glibc_abi_dt_relr
	.section .note.GNU-stack, "", @progbits
