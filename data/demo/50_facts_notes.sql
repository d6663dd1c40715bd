-- Study notes (fact_type 0 to 3) and the small notes that other texts pull in
-- (4 and 5 always inline, 6 a box that starts closed). Fact ids start at 2001: the
-- notes list reads codes of 1000 and more as fact ids.
--
-- Markup: <!#=id> shows another note as a box, <!&=id> inline; <sme id=...> is a
-- show-me page of the package folder; <img src='...'> a picture of the package folder;
-- <iref source=...> cites a resource whose credit line the catalogue file holds.

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2001, 'The OSI reference model',
'<p>The OSI (Open Systems Interconnection) model splits network communication into seven layers. Each layer offers a service to the layer above and uses the service of the layer below, so a change in one layer, say from copper to fiber, does not disturb the others.</p>
<p><img src=''osi_layers.svg'' alt="The seven OSI layers with their data units"></p>
<table class="notes">
<tr><th>Layer</th><th>Name</th><th>Data unit</th><th>Examples</th></tr>
<tr><td>7</td><td>Application</td><td>data</td><td>HTTP, DNS, SMTP</td></tr>
<tr><td>6</td><td>Presentation</td><td>data</td><td>character encoding, compression</td></tr>
<tr><td>5</td><td>Session</td><td>data</td><td>setting up and ending dialogues</td></tr>
<tr><td>4</td><td>Transport</td><td>segment (TCP), datagram (UDP)</td><td>TCP, UDP, port numbers</td></tr>
<tr><td>3</td><td>Network</td><td>packet</td><td>IP, ICMP, routers</td></tr>
<tr><td>2</td><td>Data Link</td><td>frame</td><td>Ethernet, MAC addresses, switches</td></tr>
<tr><td>1</td><td>Physical</td><td>bits</td><td>cables, connectors, signalling</td></tr>
</table>
<p>A memory aid from layer 1 upwards: <i>Please Do Not Throw Sausage Pizza Away</i>.</p>',
'1', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2002, 'The TCP/IP model and encapsulation',
'<p>The TCP/IP model, the one the internet actually runs on, has four layers: Link (OSI 1 and 2), Internet (OSI 3), Transport (OSI 4) and Application (OSI 5 to 7).</p>
<p>On the way down the stack each layer wraps what it receives from above in its own header, which is called <b>encapsulation</b>:</p>
<ol>
<li>The application hands its data to TCP or UDP.</li>
<li>TCP adds a header with the source and destination ports and sequence numbers: a <b>segment</b>.</li>
<li>IP adds the source and destination addresses and a time-to-live: a <b>packet</b>.</li>
<li>Ethernet adds MAC addresses in front and a frame check sequence behind: a <b>frame</b>. A frame carries at most the <!&=2030> of the link.</li>
<li>The interface sends the frame as <b>bits</b>.</li>
</ol>
<p>The receiver strips the headers in the opposite order (decapsulation). Routers rebuild the frame at every hop but leave the packet''s addresses alone, unless NAT is involved.</p>',
'2', NULL, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2003, 'Network topologies',
'<p>A topology describes how the nodes of a network are connected. The physical topology is the cabling; the logical topology is how the signals travel.</p>
<p><img src=''office_network.svg'' alt="Star topology: five PCs and a printer, each cabled to one switch"></p>
<ul>
<li><b>Star</b>: every node is cabled to a central switch. It is easy to add nodes and to find faults, and a cable fault affects one node; the switch is a single point of failure. Almost every wired LAN today is a star.</li>
<li><b>Bus</b>: all nodes share one cable. Cheap, but one break stops everyone; found only in old coaxial Ethernet.</li>
<li><b>Ring</b>: each node connects to two neighbours. Token Ring and FDDI used it; a dual ring survives one break.</li>
<li><b>Mesh</b>: nodes have several paths between them. A full mesh of n nodes needs n(n - 1) / 2 links, so WANs and data-centre cores usually use a partial mesh.</li>
</ul>
<p><img src=''topology_mesh.svg'' alt="Full mesh of five routers"></p>
<p>A <b>hybrid</b> topology combines these, for example stars of access switches joined by a mesh of core switches.</p>',
'1', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2004, 'Twisted-pair copper cabling',
'<p>Ethernet over copper uses four twisted pairs terminated in RJ-45 (8P8C) connectors. The twists cancel interference between the pairs; shielded cable (STP, F/UTP) adds a foil for noisy surroundings.</p>
<table class="notes">
<tr><th>Category</th><th>Typical use</th><th>Reach</th></tr>
<tr><td>5e</td><td>1000BASE-T</td><td>100 m</td></tr>
<tr><td>6</td><td>1000BASE-T, 10GBASE-T</td><td>100 m at 1 Gbit/s, 55 m at 10 Gbit/s</td></tr>
<tr><td>6A</td><td>10GBASE-T</td><td>100 m</td></tr>
</table>
<p>The 100 m channel is 90 m of horizontal cable plus 10 m of patch cords. The two wiring standards, T568A and T568B, differ only in swapping the orange and green pairs:</p>
<p><img src=''rj45_plug.svg'' alt="RJ-45 pin assignment, T568B: pin 1 white/orange, 2 orange, 3 white/green, 4 blue, 5 white/blue, 6 green, 7 white/brown, 8 brown"></p>
<p>A straight-through cable has the same standard at both ends; a crossover cable has T568A at one end and T568B at the other. Ports with <b>Auto-MDIX</b> work with either cable.</p>',
'3', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2005, 'Fiber-optic cabling and connectors',
'<p>Fiber carries light instead of current, so it is immune to electrical interference, cannot be tapped easily and isolates the buildings it joins.</p>
<ul>
<li><b>Single-mode</b> fiber (SMF) has a core of about 9 micrometres and is driven by lasers; it reaches tens of kilometres and is used between buildings and by carriers.</li>
<li><b>Multimode</b> fiber (MMF) has a 50 or 62.5 micrometre core and cheaper LED or VCSEL light sources; it reaches a few hundred metres and is used inside buildings and data centres.</li>
</ul>
<p>Common connectors: <b>LC</b> (small, push-pull, the usual choice for SFP modules), <b>SC</b> (square, push-pull), <b>ST</b> (round, bayonet, older installations) and <b>MPO</b> (many fibers in one ferrule, for 40 and 100 Gbit/s links).</p>
<p>Fiber still loses signal over distance (attenuation) and at every splice and connector, so link budgets matter.</p>',
'1', NULL, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2006, 'IPv4 address classes',
'<p>Before CIDR, the first bits of an IPv4 address fixed the size of its network. The classes are obsolete for routing but still name default masks and appear on the exam.</p>
<table class="notes">
<tr><th>Class</th><th>First octet</th><th>Default mask</th><th>Use</th></tr>
<tr><td>A</td><td>1 to 126</td><td>255.0.0.0 (/8)</td><td>very large networks</td></tr>
<tr><td>B</td><td>128 to 191</td><td>255.255.0.0 (/16)</td><td>medium networks</td></tr>
<tr><td>C</td><td>192 to 223</td><td>255.255.255.0 (/24)</td><td>small networks</td></tr>
<tr><td>D</td><td>224 to 239</td><td>none</td><td>multicast</td></tr>
<tr><td>E</td><td>240 to 255</td><td>none</td><td>experimental</td></tr>
</table>
<p>127 is missing from class A because the whole 127.0.0.0/8 block is reserved for loopback.</p>',
'1', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2007, 'Subnetting with CIDR',
'<p>CIDR notation writes the number of network bits after a slash: 192.168.10.0/26 has 26 network bits and 6 host bits. The mask has a 1 for every network bit: 255.255.255.192.</p>
<p><b>The block-size method.</b> Find the octet where the mask is neither 255 nor 0, and subtract its value from 256. For /26 that is 256 - 192 = 64, so the subnets of that octet start at 0, 64, 128 and 192. A host belongs to the block that contains it; the block''s first address is the network address and its last address the broadcast address.</p>
<p><!&=2031></p>
<p><b>Worked example.</b> 172.16.45.200/20: the interesting octet is the third (mask 240), the block size is 16, and 45 falls in the block from 32 to 47. The network is 172.16.32.0, the broadcast 172.16.47.255, and there are 2<sup>12</sup> - 2 = 4094 hosts.</p>
<sme id="sm_subnetting.htm" style="default" title="Subnetting step by step" width="720" height="480">
<!#=2032>',
'2', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2008, 'Private and special-use IPv4 addresses',
'<p>Some IPv4 ranges are never routed on the internet or have a special meaning:</p>
<table class="notes">
<tr><th>Range</th><th>Purpose</th></tr>
<tr><td>10.0.0.0/8, 172.16.0.0/12, 192.168.0.0/16</td><td>private addresses for internal networks; reach the internet through NAT</td></tr>
<tr><td>127.0.0.0/8</td><td>loopback: traffic to 127.0.0.1 never leaves the host</td></tr>
<tr><td>169.254.0.0/16</td><td>link-local (APIPA): chosen by a host that found no DHCP server</td></tr>
<tr><td>100.64.0.0/10</td><td>shared address space between a provider''s carrier-grade NAT and its customers</td></tr>
<tr><td>0.0.0.0</td><td>"this host" before it has an address; 0.0.0.0/0 as a route means every destination</td></tr>
<tr><td>255.255.255.255</td><td>limited broadcast to every host of the local network</td></tr>
</table>
<p>172.16.0.0/12 runs from 172.16.0.0 to 172.31.255.255. A frequent exam trap is an address such as 172.32.0.1, which is public.</p>
<iref source="RFC1918">',
'1', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2009, 'IPv6 addressing',
'<p>IPv6 addresses have 128 bits, written as eight groups of four hexadecimal digits separated by colons. Two rules shorten them: leading zeros of a group may be dropped, and one run of all-zero groups may be replaced by a double colon. 2001:0db8:0000:0000:0000:0000:0000:0001 becomes 2001:db8::1.</p>
<table class="notes">
<tr><th>Type</th><th>Prefix</th><th>Notes</th></tr>
<tr><td>Global unicast</td><td>2000::/3</td><td>routable on the internet</td></tr>
<tr><td>Unique local</td><td>fc00::/7 (in practice fd00::/8)</td><td>the counterpart of private IPv4 addresses</td></tr>
<tr><td>Link-local</td><td>fe80::/10</td><td>on every interface; never routed</td></tr>
<tr><td>Multicast</td><td>ff00::/8</td><td>IPv6 has no broadcast</td></tr>
<tr><td>Loopback</td><td>::1/128</td><td></td></tr>
</table>
<p>Subnets are normally /64. A host can build its own interface identifier with SLAAC, from its MAC address (modified EUI-64) or at random for privacy, or receive an address from a DHCPv6 server.</p>',
'1', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2010, 'Switches and the MAC address table',
'<p>A switch forwards frames by MAC address. For every frame it:</p>
<ol>
<li><b>learns</b>: notes the source MAC address and the port it arrived on in its MAC address table;</li>
<li><b>forwards or filters</b>: looks up the destination address and sends the frame out of that one port, or drops it when the destination sits on the port it came from;</li>
<li><b>floods</b>: sends frames for unknown addresses, broadcasts and most multicasts out of every other port of the VLAN.</li>
</ol>
<p>Entries age out after a few minutes without traffic (300 seconds is a common default). Every switch port is its own collision domain and, in full duplex, has no collisions at all; all ports of a VLAN share one broadcast domain.</p>',
'2', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2011, 'VLANs and 802.1Q trunking',
'<p>A VLAN (virtual LAN) groups switch ports into a separate broadcast domain, whatever switch they are on. VLANs separate departments, guests and management traffic without separate hardware.</p>
<ul>
<li>An <b>access port</b> belongs to one VLAN and carries untagged frames to an end device.</li>
<li>A <b>trunk port</b> carries many VLANs between switches, or to a router or server. IEEE 802.1Q inserts a four-byte tag holding the 12-bit VLAN ID; frames of the <b>native VLAN</b> cross the trunk untagged.</li>
</ul>
<p>Traffic between VLANs must be routed, either by a router with one subinterface per VLAN on a trunk (router on a stick) or by a Layer 3 switch with one virtual interface per VLAN.</p>',
'1', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2012, 'Spanning Tree Protocol',
'<p>Redundant links between switches create loops, and because Ethernet frames have no time-to-live, a single broadcast would circle for ever and take the network down in seconds (a broadcast storm).</p>
<p>STP (IEEE 802.1D) prevents this:</p>
<ol>
<li>The switches elect a <b>root bridge</b>: the lowest bridge ID, that is the lowest priority and then the lowest MAC address.</li>
<li>Every other switch chooses the port with the cheapest path to the root as its <b>root port</b>.</li>
<li>Each segment gets one <b>designated port</b>; every remaining port is <b>blocked</b>.</li>
</ol>
<p>When an active link fails, a blocked port takes over. Classic STP needs 30 to 50 seconds for that; Rapid STP (802.1w) converges in about a second. <b>PortFast</b> lets ports to end devices skip the listening and learning states.</p>',
'3', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2013, 'Static and dynamic routing',
'<p>A router forwards each packet along the routing-table entry with the <b>longest matching prefix</b>. Routes come from three sources: directly connected networks, static routes typed in by an administrator, and dynamic routing protocols.</p>
<p>When two sources offer the same prefix, the lower <b>administrative distance</b> wins:</p>
<table class="notes">
<tr><th>Source</th><th>Default distance</th></tr>
<tr><td>Connected</td><td>0</td></tr>
<tr><td>Static</td><td>1</td></tr>
<tr><td>EIGRP</td><td>90</td></tr>
<tr><td>OSPF</td><td>110</td></tr>
<tr><td>RIP</td><td>120</td></tr>
</table>
<p><b>Static routes</b> cost no bandwidth and do exactly what was typed, but do not react to failures and do not scale. <b>Distance-vector</b> protocols (RIP) share their tables with neighbours; <b>link-state</b> protocols (OSPF, IS-IS) flood the state of every link so that each router computes its own shortest paths and converges quickly.</p>
<p>The <b>default route</b>, 0.0.0.0/0, matches everything and is used when nothing more specific does.</p>',
'1', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2014, 'DHCP',
'<p>The Dynamic Host Configuration Protocol hands out IP addresses and the settings that go with them (mask, default gateway, DNS servers, lease time) from a <b>scope</b> of addresses. It runs over UDP: servers listen on port 67, clients on 68.</p>
<p>A new client gets its lease in four messages, <b>DORA</b>: Discover (broadcast), Offer, Request (broadcast), Acknowledge. It renews the lease when half of it has run.</p>
<sme id="sm_dora.htm" style="default" title="The DHCP exchange step by step" width="640" height="360">
<ul>
<li>A <b>reservation</b> always gives the same address to one MAC address, for printers and servers.</li>
<li>Discover messages are broadcasts and stop at the router. A <b>DHCP relay</b> (IP helper) on the router forwards them to a server in another subnet.</li>
<li>A client that gets no answer gives itself a 169.254.x.x address.</li>
</ul>',
'1', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2015, 'DNS and common record types',
'<p>DNS turns names into addresses. A client asks its resolver, which answers from its cache or walks the hierarchy for it: a root server, the server of the top-level domain, then the authoritative server of the domain. Each answer carries a time-to-live that limits how long it may be cached.</p>
<table class="notes">
<tr><th>Record</th><th>Holds</th></tr>
<tr><td>A</td><td>an IPv4 address</td></tr>
<tr><td>AAAA</td><td>an IPv6 address</td></tr>
<tr><td>CNAME</td><td>an alias: another name to look up instead</td></tr>
<tr><td>MX</td><td>the mail servers of the domain, with preferences</td></tr>
<tr><td>PTR</td><td>a name for an address (reverse lookup)</td></tr>
<tr><td>NS</td><td>the authoritative name servers of a zone</td></tr>
<tr><td>TXT</td><td>free text, used for domain verification and mail policies</td></tr>
</table>
<p>DNS uses port 53, UDP for most queries and TCP for large answers and zone transfers.</p>',
'2', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2016, 'Network Address Translation',
'<p>NAT rewrites addresses as packets cross a router, most often to let hosts with private addresses use the internet.</p>
<ul>
<li><b>Static NAT</b> maps one inside address to one outside address, for servers that must be reachable from outside.</li>
<li><b>Dynamic NAT</b> lends outside addresses from a pool, one per inside host at a time.</li>
<li><b>PAT</b> (NAT overload) lets many inside hosts share one outside address by rewriting the source port as well; this is what every home router does.</li>
</ul>
<p>The terms: <i>inside local</i> is the private address of the host, <i>inside global</i> the public address it appears as.</p>',
'1', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2017, 'Well-known ports and protocols',
'<p>Memorise these; the exam asks for them in both directions.</p>
<table class="notes">
<tr><th>Port</th><th>Protocol</th><th>Transport</th></tr>
<tr><td>20, 21</td><td>FTP data and control</td><td>TCP</td></tr>
<tr><td>22</td><td>SSH, SFTP, SCP</td><td>TCP</td></tr>
<tr><td>23</td><td>Telnet (clear text)</td><td>TCP</td></tr>
<tr><td>25</td><td>SMTP</td><td>TCP</td></tr>
<tr><td>53</td><td>DNS</td><td>UDP and TCP</td></tr>
<tr><td>67, 68</td><td>DHCP server, client</td><td>UDP</td></tr>
<tr><td>80</td><td>HTTP</td><td>TCP</td></tr>
<tr><td>110</td><td>POP3</td><td>TCP</td></tr>
<tr><td>123</td><td>NTP</td><td>UDP</td></tr>
<tr><td>143</td><td>IMAP</td><td>TCP</td></tr>
<tr><td>161, 162</td><td>SNMP, SNMP traps</td><td>UDP</td></tr>
<tr><td>389</td><td>LDAP</td><td>TCP</td></tr>
<tr><td>443</td><td>HTTPS</td><td>TCP</td></tr>
<tr><td>445</td><td>SMB</td><td>TCP</td></tr>
<tr><td>3389</td><td>RDP</td><td>TCP</td></tr>
</table>',
'1', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2018, 'Basic network security controls',
'<ul>
<li><b>Least privilege</b>: every account and device gets only the access it needs.</li>
<li><b>Multifactor authentication</b>: combine something you know, something you have and something you are.</li>
<li><b>Port security</b>: limit the MAC addresses a switch port accepts; shut down or disable unused ports.</li>
<li><b>802.1X</b>: devices must authenticate against a RADIUS server before a port or a wireless network lets them in.</li>
<li><b>Segmentation</b>: separate users, servers, guests and management into VLANs and filter between them with access control lists or a firewall.</li>
<li><b>Secure protocols</b>: SSH instead of Telnet, HTTPS instead of HTTP, SNMPv3 instead of v1 and v2c.</li>
<li><b>Patching and hardening</b>: keep firmware current and change default passwords.</li>
</ul>',
'2', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2019, 'A structured troubleshooting method',
'<ol>
<li><b>Identify the problem</b>: gather information, question users, identify symptoms, find out what changed, reproduce the problem if you can.</li>
<li><b>Establish a theory of probable cause</b>: question the obvious; work from the bottom of the OSI model up, from the top down, or divide and conquer.</li>
<li><b>Test the theory</b> to determine the cause; if it fails, form a new theory or escalate.</li>
<li><b>Establish a plan of action</b> and identify its possible effects.</li>
<li><b>Implement the solution</b> or escalate.</li>
<li><b>Verify full system functionality</b> and, where they apply, put preventive measures in place.</li>
<li><b>Document</b> findings, actions and outcomes.</li>
</ol>
<p>The exam likes to ask for the step that comes next; learn the order.</p>',
'1', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2020, 'Command-line diagnostic tools',
'<table class="notes">
<tr><th>Windows</th><th>Linux and macOS</th><th>What it tells you</th></tr>
<tr><td>ping</td><td>ping</td><td>whether a host answers, and the round-trip time</td></tr>
<tr><td>tracert</td><td>traceroute</td><td>every router hop on the path</td></tr>
<tr><td>pathping</td><td>mtr</td><td>loss and delay at each hop over time</td></tr>
<tr><td>ipconfig /all</td><td>ip address</td><td>address, mask, gateway, DNS servers, DHCP lease</td></tr>
<tr><td>nslookup</td><td>dig, nslookup</td><td>what a DNS server answers for a name</td></tr>
<tr><td>arp -a</td><td>ip neigh</td><td>the IP-to-MAC cache of the host</td></tr>
<tr><td>netstat -an</td><td>ss -tuna</td><td>open connections and listening ports</td></tr>
<tr><td>route print</td><td>ip route</td><td>the routing table of the host</td></tr>
</table>
<p>A classic order for a host that cannot connect: ping 127.0.0.1 (the stack), ping the own address (the interface), ping the gateway (the local network), ping a remote address (routing), then test a name (DNS).</p>',
'2', 0, -1);

-- Listed among the study notes but, as a type-0 note, not counted.
INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2021, 'Wireless LAN standards and security',
'<table class="notes">
<tr><th>Standard</th><th>Band</th><th>Also called</th></tr>
<tr><td>802.11b, 802.11g</td><td>2.4 GHz</td><td></td></tr>
<tr><td>802.11a</td><td>5 GHz</td><td></td></tr>
<tr><td>802.11n</td><td>2.4 and 5 GHz</td><td>Wi-Fi 4</td></tr>
<tr><td>802.11ac</td><td>5 GHz</td><td>Wi-Fi 5</td></tr>
<tr><td>802.11ax</td><td>2.4, 5 and 6 GHz</td><td>Wi-Fi 6 and 6E</td></tr>
</table>
<p>In the 2.4 GHz band only channels 1, 6 and 11 do not overlap. The 5 GHz band has many more channels and suffers less interference, but reaches less far through walls.</p>
<p>Security: WEP and WPA with TKIP are broken. Use WPA2 or, better, WPA3. <b>Personal</b> mode shares one passphrase; <b>Enterprise</b> mode gives every user an account checked through 802.1X and RADIUS.</p>',
'0', NULL, -1);

-- Hidden: kept for older editions, counted but never listed.
INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2022, 'Token Ring and FDDI',
'<p>Token Ring (IEEE 802.5) and FDDI passed a token around a ring; only the holder of the token could send. Both have disappeared from new networks and left the exam blueprint.</p>',
'1', -1, 0);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2023, '<!NOTITLE>Subnetting quick reference',
'<table class="notes">
<tr><th>Prefix</th><th>Mask</th><th>Block size</th><th>Usable hosts</th></tr>
<tr><td>/24</td><td>255.255.255.0</td><td>256</td><td>254</td></tr>
<tr><td>/25</td><td>255.255.255.128</td><td>128</td><td>126</td></tr>
<tr><td>/26</td><td>255.255.255.192</td><td>64</td><td>62</td></tr>
<tr><td>/27</td><td>255.255.255.224</td><td>32</td><td>30</td></tr>
<tr><td>/28</td><td>255.255.255.240</td><td>16</td><td>14</td></tr>
<tr><td>/29</td><td>255.255.255.248</td><td>8</td><td>6</td></tr>
<tr><td>/30</td><td>255.255.255.252</td><td>4</td><td>2</td></tr>
</table>',
'3', 0, -1);

-- Small notes that other texts pull in.
INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2030, 'MTU',
'maximum transmission unit (MTU), 1500 bytes on standard Ethernet',
'4', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2031, 'Hosts per subnet',
'With h host bits a subnet has 2<sup>h</sup> addresses and 2<sup>h</sup> - 2 usable host addresses.',
'5', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2032, 'Exam alert: subnet zero and the all-ones subnet',
'<p>Old textbooks say the first subnet (subnet zero) and the last one (the all-ones subnet) may not be used. Every current device uses them, and so does the exam: a /24 split into /26 gives four usable subnets, not two.</p>',
'6', 0, -1);
