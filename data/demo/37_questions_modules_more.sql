-- Interactive questions of Tests B and C, continued: hot spot, simulation and tree
-- view, each in its current form (an SMXML element) and in the older form the engine
-- still reads (the tag form of hot spot and tree view, the Question element of the
-- simulation). Their pictures are in files/.
--
-- Hot spot and simulation are all or nothing (1 mark); tree view gives part marks, 2
-- for each option under its right category and 1 off for each wrong placement.

-- Hot spot, current form: the hot area lies over the console port of the picture.
INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1109, 302, 2, 1, 0, 0,
'<p>A new branch router arrives with an empty configuration, so none of its interfaces has an IP address yet. Click the port on its rear panel that you connect your laptop to for the first configuration.</p>',
'<p>A router without a configuration can only be reached out of band, through its console port: a serial line (usually RJ-45 or USB) that gives the command line without any IP settings. The rollover or USB console cable goes from there to the laptop.</p>
<p>The AUX port is meant for a modem, and the Gigabit Ethernet ports carry traffic only once they have addresses.</p>',
'', 'mkr', 'NF-110 objective 3.2',
'<SMXML type="4"><area left="148" top="92" width="48" height="44" value="Console port" bgimg="hs_router_rear.svg" path="" /></SMXML>');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (110901, 1109, '', 1);

-- Simulation, current form: the adapter properties with a second screen, the IPv4
-- properties, that the Properties button (named after the screen) opens.
INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1111, 202, 2, 2, 0, 0,
'<p>Give this computer the static address 192.168.10.25/24 with the default gateway 192.168.10.1, and make it use the DNS server 192.168.10.5. Open the IPv4 properties of the adapter and fill them in.</p>',
'<p>In the adapter properties, select Internet Protocol Version 4 and choose Properties. Switch both groups from automatic to the settings you give: the address 192.168.10.25 with the mask 255.255.255.0 (a /24), the gateway 192.168.10.1 and the preferred DNS server 192.168.10.5.</p>
<p>An address typed while "Obtain an IP address automatically" stays selected is not used: the adapter keeps asking DHCP.</p>',
'', 'rtp', 'NF-110 objective 2.2',
'<SMXML type="3" bgimg="sim_adapter_props.svg" path="">
<select name="Items of the connection" top="148" left="24" width="392" height="112" size="6">
Client for network file sharing
File and printer sharing
QoS packet scheduler
+Internet Protocol Version 4 (TCP/IPv4)
Internet Protocol Version 6 (TCP/IPv6)
Link-layer topology discovery responder
</select>
<button value="Install..." top="268" left="24" width="96" height="26"/>
<button value="Uninstall" top="268" left="128" width="96" height="26"/>
<button value="Properties" name="ipv4" top="268" left="320" width="96" height="26"/>
<label value="Transmission Control Protocol/Internet Protocol: the protocol that carries traffic across interconnected networks." top="310" left="30" width="380" height="48" style="white-space: normal; align-items: flex-start"/>
<button value="OK" top="384" left="256" width="80" height="26"/>
<button value="Cancel" top="384" left="344" width="80" height="26"/>
<step id="ipv4" name="IPv4 properties" bgimg="sim_ipv4_props.svg" path="" top="0" left="0" width="440" height="420">
<label value="You can get IP settings assigned automatically if your network supports this capability." top="68" left="24" width="392" height="34" style="white-space: normal; align-items: flex-start"/>
<radio name="ipmode" value="1" correctans="0" top="108" left="26" width="16" height="16"/>
<label value="Obtain an IP address automatically" top="106" left="48" width="300" height="20"/>
<radio name="ipmode" correctans="1" top="130" left="26" width="16" height="16"/>
<label value="Use the following IP address:" top="128" left="48" width="300" height="20"/>
<label value="IP address:" top="158" left="40" width="150" height="22"/>
<textbox correctans="192.168.10.25" top="158" left="200" width="200" height="22"/>
<label value="Subnet mask:" top="184" left="40" width="150" height="22"/>
<textbox correctans="255.255.255.0" top="184" left="200" width="200" height="22"/>
<label value="Default gateway:" top="210" left="40" width="150" height="22"/>
<textbox correctans="192.168.10.1" top="210" left="200" width="200" height="22"/>
<radio name="dnsmode" value="1" correctans="0" top="252" left="26" width="16" height="16"/>
<label value="Obtain DNS server address automatically" top="250" left="48" width="300" height="20"/>
<radio name="dnsmode" correctans="1" top="274" left="26" width="16" height="16"/>
<label value="Use the following DNS server addresses:" top="272" left="48" width="300" height="20"/>
<label value="Preferred DNS server:" top="302" left="40" width="150" height="22"/>
<textbox correctans="192.168.10.5" top="302" left="200" width="200" height="22"/>
<label value="Alternate DNS server:" top="328" left="40" width="150" height="22"/>
<textbox top="328" left="200" width="200" height="22"/>
<button value="OK" name="close" top="384" left="256" width="80" height="26"/>
<button value="Cancel" name="close" top="384" left="344" width="80" height="26"/>
</step>
</SMXML>');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (111101, 1111, '', 1);

-- Tree view, current form: the layers of the TCP/IP model as the nodes; RJ-45 is a
-- connector and belongs to none of them.
INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1113, 101, 2, 1, 0, 0,
'<p>Put each protocol under the layer of the TCP/IP model it belongs to. One of the items offered is no protocol of any layer.</p>',
'<p>HTTP, DNS and DHCP are application protocols; TCP and UDP are the transport protocols; IPv4 and ICMP work at the Internet layer; Ethernet and ARP, which finds the MAC address of an IPv4 address on the local link, belong to the link layer.</p>
<p>RJ-45 is the connector of twisted-pair cable: a piece of hardware, not a protocol.</p>',
'', 'jsl', 'NF-110 objective 1.1',
'<SMXML type="7"><tree headingcorrect="Layers of the TCP/IP model" headingall="Protocols" allowsort="0">
#Application layer
##[HTTP]
##[DNS]
##[DHCP]
#Transport layer
##[TCP]
##[UDP]
#Internet layer
##[IPv4]
##[ICMP]
#Link layer
##[Ethernet]
##[ARP]
[RJ-45]
</tree></SMXML>');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (111301, 1113, '', 2);

-- Hot spot, the tag form of the older questions: the area in the old units (x and
-- widths 4.57 to a pixel, y and heights 4, y counted from one pixel above); the picture
-- path names the author's folder, which the package folder replaces.
INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1110, 401, 3, 1, 0, 0,
'<p>A user in the print room has no network connection. The cable tester shows the cable to the wall outlet is good. Click the switch port that you check first.</p>',
'<p>Every connected port of the switch shows a green link light except port 6: there the switch sees no signal at all, so the fault lies between that port and the user, most likely the patch cable or the patch panel position.</p>
<p>Checking the physical layer first is the quickest test of the first theory of probable cause.</p>',
'', 'mkr', 'NF-110 objective 4.1',
'<Type=4><BackPic=hs_switch_links.svg><BackPath=C:\Authoring\NF110\hs_switch_links.svg>
<X=1846><Y=300><Height=352><Width=256>');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (111001, 1110, '', 1);

-- Simulation, the older form: the root element is Question; the radio buttons and check
-- boxes of such questions stand a few pixels off, which the engine corrects.
INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1112, 503, 3, 2, 0, 0,
'<p>The clinic access point must use the 2.4 GHz band with WPA2-Personal and AES. Its neighbours use channels 1 and 11. Configure the wireless settings and put the radio on the non-overlapping channel that is still free.</p>',
'<p>WPA2-Personal with AES (CCMP) is the strongest choice of the list; the mixed mode keeps TKIP alive for old clients and weakens the network. In the 2.4 GHz band only channels 1, 6 and 11 do not overlap, so with 1 and 11 taken channel 6 is the one to use.</p>',
'', 'rtp', 'NF-110 objective 5.3',
'<Question type="3" bgimg="sim_wireless_panel.svg" path="C:\Authoring\NF110\">
<Lable value="Network name (SSID)" top="100" left="150" width="160" height="24"/>
<TextBox value="Clinic-Staff" top="100" left="320" width="200" height="24"/>
<Lable value="Band" top="136" left="150" width="160" height="24"/>
<Radio name="band" correctans="1" top="137" left="325" width="16" height="16"/>
<Lable value="2.4 GHz" top="136" left="342" width="70" height="24"/>
<Radio name="band" value="1" correctans="0" top="137" left="425" width="16" height="16"/>
<Lable value="5 GHz" top="136" left="442" width="70" height="24"/>
<Lable value="Security" top="172" left="150" width="160" height="24"/>
<Select name="Security" size="1" top="172" left="320" width="200" height="24">
None
WEP
+WPA/WPA2 mixed (TKIP)
*WPA2-Personal (AES)
WPA3-Personal
</Select>
<CheckBox value="1" top="210" left="324" width="16" height="16"/>
<Lable value="Broadcast the network name" top="206" left="342" width="200" height="24"/>
<Area name="Channel" row="1" col="11" border="2" correctans="6" value="1" top="296" left="150" width="374" height="26"/>
<Button value="Save" top="350" left="440" width="100" height="26"/>
</Question>');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (111201, 1112, '', 1);

-- Tree view, the tag form of the older questions: the options (1list), then the tree
-- entries (0list) with their handles, levels and the positions of their correct options
-- in the option list.
INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1114, 102, 2, 1, 0, 0,
'<p>Sort the cables by the kind of medium they are. One of the items is a connector, not a cable.</p>',
'<p>Cat 5e and Cat 6 are unshielded twisted pair; RG-6 is the coaxial cable of cable modems and television. OS2 is single-mode fibre for long runs, OM4 multimode fibre for short runs inside buildings.</p>
<p>RJ-11 is the small connector of telephone lines.</p>',
'', 'jsl', 'NF-110 objective 1.2',
'<Type=7><headingcorect=Kinds of media><headingwrong=Cables><Multiple Drop=False>
<1list=Cat 6 UTP>< key =k1>
<1list=Cat 5e UTP>< key =k2>
<1list=RG-6>< key =k3>
<1list=OS2 (9/125)>< key =k4>
<1list=OM4 (50/125)>< key =k5>
<1list=RJ-11>< key =k6>
<0list=Copper>< handle =1 parenth =0 level =1 pic=1 correctans= userans=>
<0list=Twisted pair>< handle =2 parenth =1 level =2 pic=1 correctans=1;2; userans=>
<0list=Coaxial>< handle =3 parenth =1 level =2 pic=1 correctans=3; userans=>
<0list=Fibre>< handle =4 parenth =0 level =1 pic=1 correctans= userans=>
<0list=Single-mode>< handle =5 parenth =4 level =2 pic=1 correctans=4; userans=>
<0list=Multimode>< handle =6 parenth =4 level =2 pic=1 correctans=5; userans=>');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (111401, 1114, '', 2);
