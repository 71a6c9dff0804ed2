#!/usr/bin/perl
# Prints what a Windows shortcut (.lnk, the Shell Link format) points to, one
# "key<TAB>value" line each: target, workdir, icon, iconindex.
# Usage: shortcut_target.pl FILE.lnk [ANSI_CODE_PAGE]
# Paths without a Unicode form are in the ANSI code page of the system that
# wrote them (cp932 on Japanese Windows; cp1252 when not given).
use strict;
use warnings;
use Encode qw(decode);
binmode STDOUT, ':utf8';
my $ansi = $ARGV[1] // 'cp1252';

open my $fh, '<:raw', $ARGV[0] or die "$ARGV[0]: $!\n";
local $/;
my $data = <$fh>;
close $fh;
die "not a shortcut\n" if length($data) < 76 || unpack('V', $data) != 0x4C;
my $flags = unpack('V', substr($data, 20, 4));
my $icon_index = unpack('l<', substr($data, 56, 4));
my $pos = 76;
$pos += 2 + unpack('v', substr($data, $pos, 2)) if $flags & 0x1;    # the item list

sub cstring { my ($at) = @_; my $end = index($data, "\0", $at); decode($ansi, substr($data, $at, $end - $at)) }
sub wstring {
    my ($at) = @_;
    my @units;
    for (my $i = $at; ; $i += 2) { my $u = unpack('v', substr($data, $i, 2)); last if !$u; push @units, $u }
    pack('U*', @units);
}

my %link;
if ($flags & 0x2) {    # the target as a local path
    my ($size, $header, $info_flags, undef, $base, undef, $suffix, $base_w, $suffix_w) =
        unpack('V9', substr($data, $pos, 36));
    if ($info_flags & 1) {
        $link{target} = $header >= 0x24 ? wstring($pos + $base_w) . wstring($pos + $suffix_w)
                                        : cstring($pos + $base) . cstring($pos + $suffix);
    }
    $pos += $size;
}
my $unicode = $flags & 0x80;
for my $bit ([0x4, 'name'], [0x8, 'relative'], [0x10, 'workdir'], [0x20, 'arguments'], [0x40, 'icon']) {
    next unless $flags & $bit->[0];
    my $count = unpack('v', substr($data, $pos, 2));
    $pos += 2;
    if ($unicode) {
        $link{$bit->[1]} = pack('U*', unpack('v*', substr($data, $pos, 2 * $count)));
        $pos += 2 * $count;
    } else {
        $link{$bit->[1]} = decode($ansi, substr($data, $pos, $count));
        $pos += $count;
    }
}
s/\0+$// for values %link;
$link{iconindex} = $icon_index;
print "$_\t$link{$_}\n" for sort keys %link;
